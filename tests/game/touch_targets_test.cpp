// Every control a finger taps is at least 48 × 48 pixels on a 1280 × 720
// screen, in every shipped scene and overlay, shown or not yet shown: each
// Button and PointerTrigger on the UI, measured by its rect through the
// scales above it and its canvas's.

#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/pointer_trigger.hpp"
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include <string>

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

TEST(TouchTargets, EveryControlIsAtLeast48PixelsSquareAt1280By720) {
    for (const auto& [index, file] : SceneFiles::sceneFiles()) {
        SCOPED_TRACE(file.string());
        EngineConfig config;
        config.screenWidth = 1280;
        config.screenHeight = 720;
        HeadlessDriver driver(config);
        SceneFiles::registerAll(driver.engine());
        driver.engine().enterScene(index);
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

} // namespace
} // namespace tavi
