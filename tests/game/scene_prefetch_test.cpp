// The loading scene loads the next scene's art and sounds ahead, a little
// each frame: every sprite and sound its file and prefabs name, one after
// another within the frame's budget, then its UI's art at its drawn size.

#include "scenes/scene_prefetch.hpp"

#include "platform/asset_paths.hpp"
#include "platform/assets.hpp"
#include "platform/engine.hpp"
#include "platform/render/sprite_library.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavi {
namespace {

// A 16-bit mono WAV of two silent samples.
std::string tinyWav() {
    std::string w = "RIFF";
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xff);
        w += static_cast<char>(v >> 8);
    };
    u32(40);
    w += "WAVEfmt ";
    u32(16);
    u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
    w += "data";
    u32(4);
    u32(0);
    return w;
}

class ScenePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("tavi-prefetch-" + std::to_string(::getpid()));
        for (const char* folder : {"scenes", "prefabs", "art", "sounds"})
            std::filesystem::create_directories(root / folder);
        const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
        write("art/rock.svg", square);
        write("art/bulb.svg", square);
        write("sounds/bell.wav", tinyWav());
        // The lamp's name and label are no assets; "rock" is named twice.
        write("prefabs/lamp.json", R"({"name": "Lamp", "components": [
            {"type": "SpriteRenderer", "sprite": "bulb"}, {"type": "Text", "text": "rock"}]})");
        write("scenes/5-cove.json", R"({
            // a rock, a lamp and a bell
            "objects": [
              {"name": "Rock", "components": [{"type": "SpriteRenderer", "sprite": "rock"}]},
              {"prefab": "lamp"},
              {"name": "Bell", "components": [{"type": "AudioSource", "clip": "bell"}]}]})");
        // A canvas at twice the scale, its image 40 x 20 units: the 4 x 4 rock
        // drawn 80 x 40 pixels.
        write("scenes/6-shore.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas", "scaleFactor": 2}],
             "children": [{"name": "Sign", "components": [
                 {"type": "RectTransform", "sizeDelta": [40, 20]}, {"type": "Image", "sprite": "rock"}]}]}]})");
        saved = AssetPaths::roots();
        AssetPaths::setRoots({root});
        Assets::setSprites(std::make_unique<SpriteLibrary>(100.0f, AssetPaths::roots()));
    }
    void TearDown() override {
        Assets::setSprites(nullptr);
        Assets::releaseUnused();
        AssetPaths::setRoots(saved);
        std::filesystem::remove_all(root);
    }
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }

    Engine engine;
    std::filesystem::path root;
    std::vector<std::filesystem::path> saved;
};

TEST_F(ScenePrefetchTest, LoadsWhatTheSceneAndItsPrefabsNameOneStepAtATime) {
    ScenePrefetch ahead(5);
    // Without budget, one name a step: the rock, the bulb, the bell; then the
    // copy of the scene, which has no UI.
    EXPECT_FALSE(ahead.step(0));
    EXPECT_FALSE(ahead.step(0));
    EXPECT_FALSE(ahead.step(0));
    EXPECT_TRUE(ahead.step(0));
    EXPECT_TRUE(ahead.step(0));
    // Held, so the scene's own load finds them cached.
    const SpriteRef bulb = Assets::sprites().get("bulb");
    EXPECT_GT(bulb.use_count(), 2);

    ScenePrefetch nothing(9);
    EXPECT_TRUE(nothing.step(0));
}

TEST_F(ScenePrefetchTest, MakesTheUiArtAtTheSizeTheSceneWillDrawIt) {
    ScenePrefetch ahead(6);
    while (!ahead.step(0)) {
    }
    // Made: the first drawing needs the file no more.
    std::filesystem::remove(root / "art/rock.svg");
    const SpriteRef rock = Assets::sprites().get("rock");
    const SpriteRef drawn = Assets::sprites().drawnAt(rock, {20, 10});
    ASSERT_TRUE(drawn && drawn->bitmap);
    EXPECT_EQ(drawn->bitmap->width, 80);
    EXPECT_EQ(drawn->bitmap->height, 40);
}

} // namespace
} // namespace tavi
