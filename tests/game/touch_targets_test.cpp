// Every control a finger taps is at least 48 × 48 pixels on a 1280 × 720
// screen, in every shipped scene and overlay, shown or not yet shown: each
// Button and PointerTrigger on the UI, measured by its rect through the
// scales above it and its canvas's; and every tappable in the world and
// every tappable part of a close-up, measured by its collider through the
// scene's camera.

#include "interaction/interact.hpp"
#include "interaction/puzzle_bg.hpp"
#include "puzzles/space/space_puzzle_bg.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/pointer_trigger.hpp"
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tavi {
namespace {

constexpr float kSmallest = 48;

// The rect's size in screen pixels on that screen.
Vec2 onScreen(const SceneObject& control, int width, int height) {
    Vec2 size = control.getComponent<RectTransform>()->rect().size();
    for (const SceneObject* o = &control; o; o = o->parent()) {
        if (const auto* canvas = o->getComponent<Canvas>()) {
            const auto* scaler = o->getComponent<CanvasScaler>();
            const float scale = scaler ? scaler->scaleFor(width, height) : canvas->scaleFactor;
            return size * scale;
        }
        if (o != &control) size = {size.x * o->localScale().x, size.y * o->localScale().y};
    }
    return size;
}

// The shipped scene entered on a 1280 × 720 screen.
std::unique_ptr<HeadlessDriver> enteredAt1280By720(int index) {
    EngineConfig config;
    config.screenWidth = 1280;
    config.screenHeight = 720;
    auto driver = std::make_unique<HeadlessDriver>(config);
    SceneFiles::registerAll(driver->engine());
    driver->engine().enterScene(index);
    return driver;
}

TEST(TouchTargets, EveryControlIsAtLeast48PixelsSquareAt1280By720) {
    for (const auto& [index, file] : SceneFiles::sceneFiles()) {
        SCOPED_TRACE(file.string());
        const auto entered = enteredAt1280By720(index);
        HeadlessDriver& driver = *entered;
        // The title's pentagon grows in from nothing.
        driver.runSeconds(index == 0 ? 2 : 0.02);
        Scene& scene = driver.scene();
        // Canvases not shown yet are fitted to the screen too.
        scene.forEachObject([](SceneObject& o) {
            if (auto* canvas = o.getComponent<Canvas>()) canvas->rect();
        });
        scene.forEachObject([&](SceneObject& o) {
            if (!o.getComponent<Button>() && !o.getComponent<PointerTrigger>()) return;
            if (!o.getComponent<RectTransform>()) return;
            const Vec2 size = onScreen(o, 1280, 720);
            EXPECT_GE(size.x, kSmallest) << o.path();
            EXPECT_GE(size.y, kSmallest) << o.path();
        });
    }
}

// The collider's world box as the scene's camera draws it, in pixels.
Vec2 onScreen(const Collider2D& collider) {
    const Bounds box = collider.bounds();
    const Camera& camera = *Camera::main();
    const Vec2 low = camera.worldToScreenPoint({box.min().x, box.min().y, 0});
    const Vec2 high = camera.worldToScreenPoint({box.max().x, box.max().y, 0});
    return {std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

// What a finger taps in the world: a tappable's highlight, the rocket's
// foot (the rocket reads taps on it by name); and in a close-up every part
// with a collider, the close-up's own background aside.
bool tappedInTheWorld(const SceneObject& o) { return o.getComponent<Interact>() || o.name() == "RocketBottom"; }
bool tappedInACloseUp(const SceneObject& o) {
    return !o.getComponent<PuzzleBG>() && o.parent() && o.parent()->getComponentInParent<PuzzleBG>();
}

void expectLargeEnough(const SceneObject& o) {
    for (const Collider2D* collider : o.getComponents<Collider2D>()) {
        const Vec2 size = onScreen(*collider);
        EXPECT_TRUE(size.x >= kSmallest && size.y >= kSmallest) << o.path() << ": " << size.x << " × " << size.y << " pixels";
    }
}

// A world tappable is measured with Tavi beside it, as the camera shows it
// when she can tap it (by the cathedral the camera has zoomed out); a
// close-up's parts as it opens, at the standard view.
TEST(TouchTargets, EveryTappableInTheWorldAndInEveryCloseUpIsAtLeast48PixelsSquareAt1280By720) {
    for (const int index : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(SceneFiles::sceneFiles().at(index).string());
        const auto entered = enteredAt1280By720(index);
        HeadlessDriver& driver = *entered;
        driver.runFrames(2);
        // The stars not out yet wait scaled to nothing: measured as they come out.
        driver.scene().forEachObject([](SceneObject& o) {
            if (const auto* sky = o.getComponent<SpacePuzzleBG>())
                for (std::size_t i = 0; i < sky->stars.size(); ++i)
                    sky->stars[i]->setLocalScale({sky->originalStarScales[i], sky->originalStarScales[i], 1});
        });
        std::vector<std::string> inTheWorld;
        driver.scene().forEachObject([&](SceneObject& o) {
            if (tappedInACloseUp(o)) expectLargeEnough(o);
            else if (tappedInTheWorld(o)) inTheWorld.push_back(o.path());
        });
        auto& tavi = *TaviController::Tavi->getComponent<TaviController>();
        for (const std::string& path : inTheWorld) {
            SceneObject* tappable = nullptr;
            driver.scene().forEachObject([&](SceneObject& o) {
                if (!tappable && o.path() == path) tappable = &o;
            });
            ASSERT_NE(tappable, nullptr) << path;
            const SceneObject& thing = tappable->parent() ? *tappable->parent() : *tappable;
            tavi.SetTavisPosition(thing.position() + Vec3{1, -1, 0});
            driver.runSeconds(1.2);
            expectLargeEnough(*tappable);
        }
    }
}

} // namespace
} // namespace tavi
