// Leaving a scene lets go of what only it held: the art library holds after
// the change what it holds when the game starts in the next scene, whatever
// the scene left and whichever comes next (the pixels drawn from a sprite
// go with it).

#include "game_session.hpp"
#include "screen_session.hpp"

#include "platform/assets.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavi::app {
namespace {

std::vector<std::string> heldAfter(int first, std::optional<int> next) {
    Options options = test::headlessAt({1280, 720}, first);
    options.drawEveryFrame = true;
    GameSession session(options, std::make_shared<MemoryStore>());
    session.start();
    for (int i = 0; i < 3; ++i) session.frame(1.0 / 60);
    if (next) {
        session.engine().loadScene(*next);
        for (int i = 0; i < 3; ++i) session.frame(1.0 / 60);
        EXPECT_EQ(session.engine().activeSceneIndex(), *next);
    }
    return Assets::sprites().held();
}

TEST(SceneRelease, ALeftSceneLeavesNoArtBehind) {
    const struct {
        int from, to;
    } pairs[] = {{1, 2}, {2, 6}, {6, 1}, {3, 5}, {5, 8}, {8, 3}, {4, 7}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::to_string(p.from) + " to " + std::to_string(p.to));
        const std::vector<std::string> after = heldAfter(p.from, p.to), fresh = heldAfter(p.to, std::nullopt);
        for (const std::string& name : after)
            EXPECT_TRUE(std::binary_search(fresh.begin(), fresh.end(), name)) << "still held: " << name;
        for (const std::string& name : fresh)
            EXPECT_TRUE(std::binary_search(after.begin(), after.end(), name)) << "not held: " << name;
    }
}

} // namespace
} // namespace tavi::app
