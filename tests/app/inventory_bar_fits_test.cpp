// The inventory bar holds its eight slots whole on the screen, wide or
// narrow, held upright included: the view is never narrower than 4 : 3.

#include "game_session.hpp"
#include "screen_session.hpp"

#include "platform/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/store.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavi::app {
namespace {

using test::ScreenSize;

// Starts a headless game session in scene 1 at the parameter's screen size, plays three frames and
// measures the first eight children of the Inventory object. The main camera projects their world
// bounds into pixels, which are compared with the camera's viewport instead of the whole screen.
// The session has to outlive the measuring, since the bar, the camera and the viewport are read
// while its scene is active.
class InventoryBarFitsTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(InventoryBarFitsTest, EverySlotIsWhollyInTheView) {
    const Options options = test::headlessAt(GetParam(), 1);
    auto store = std::make_shared<MemoryStore>();
    store->setInt("InventoryItem0", 18);  // the seed: the bar starts up
    GameSession session(options, store);
    session.start();
    for (int i = 0; i < 3; ++i) session.frame(1.0 / 60);

    const SceneObject* bar = session.engine().activeScene()->find("Inventory");
    ASSERT_NE(bar, nullptr);
    const Camera& camera = *Camera::main();
    const Viewport view = Camera::viewport();
    ASSERT_GE(bar->childCount(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const auto* dish = bar->child(i).getComponent<SpriteRenderer>();
        ASSERT_NE(dish, nullptr);
        const Bounds b = dish->bounds();
        // World y grows upwards and screen y downwards, so the minimum corner gives the left and
        // bottom edges and the maximum the right and top. That is why high.y is held against
        // view.y and low.y against view.y + height.
        const Vec2 low = camera.worldToScreenPoint(b.min());
        const Vec2 high = camera.worldToScreenPoint(b.max());
        EXPECT_GE(low.x, static_cast<float>(view.x) - 0.5f) << "slot " << i;
        EXPECT_LE(high.x, static_cast<float>(view.x + view.width) + 0.5f) << "slot " << i;
        EXPECT_GE(high.y, static_cast<float>(view.y) - 0.5f) << "slot " << i;
        EXPECT_LE(low.y, static_cast<float>(view.y + view.height) + 0.5f) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InventoryBarFitsTest,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{1024, 768}, ScreenSize{2400, 1080},
                                           ScreenSize{1080, 1080}),
                         test::screenName);

} // namespace
} // namespace tavi::app
