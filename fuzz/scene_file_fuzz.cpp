// The scene-file loader on any text. The input is a scene file; what follows
// a NUL byte in it is the prefab "fuzz", so that prefabs including each
// other, themselves or the shipped ones are tried too. Loading may fail, but
// only with an exception, never a crash, a hang or undefined behaviour.

#include "platform/asset_paths.hpp"
#include "platform/assets.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace tavi;

// A content root of the fuzzer's own, searched before the game's.
const fs::path& fuzzRoot() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / ("tavi-fuzz-" + std::to_string(getpid()));
        fs::create_directories(dir / "prefabs");
        std::vector<fs::path> roots = AssetPaths::roots();
        roots.push_back(dir);
        AssetPaths::setRoots(roots);
        Log::setSink(nullptr);
        Assets::setSprites(
            std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(720, 20)));
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& root = fuzzRoot();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    std::ofstream(root / "prefabs" / "fuzz.json", std::ios::binary | std::ios::trunc)
        << (split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));

    Engine engine;
    Scene scene(1);
    try {
        SceneFiles::loadText(input.substr(0, split), "fuzz.json", scene);
        SceneFiles::dump(scene);
    } catch (const std::exception&) {
        // A file that does not load is what most inputs are.
    }
    return 0;
}
