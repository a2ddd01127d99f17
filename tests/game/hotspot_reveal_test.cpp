// The hotspot reveal on the Home island as its files build it: what asks
// for it, what it marks and what it leaves alone.

#include "interaction/hotspot_reveal.hpp"
#include "interaction/interaction_controller.hpp"
#include "interaction/reveal_button.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

namespace tavi {
namespace {

// Tests call enter() themselves instead of relying on SetUp(), because some must store progress
// before the scene is built.
class HotspotRevealTest : public ::testing::Test {
protected:
    void enter(const std::function<void(Engine&)>& before = {}) {
        SceneFiles::registerAll(d.engine());
        // The hook runs before the scene is entered, so objects that consult the store as they
        // start already find the values it wrote.
        if (before) before(d.engine());
        d.engine().enterScene(1);
        d.runFrames(2);
        // Near the start: the seed in view, the stone far up the neck.
        TaviController::Tavi->setPosition({-58, 42, 0});
        // Lets a frame pass after the jump, so that whatever follows Tavi's position catches up
        // before a test looks at it.
        d.runFrames(1);
    }

    // Returns null when no marker object exists, which is how the tests read "not marked". The
    // prefix is added here: "SeedGlow" looks for "HotspotSeedGlow". Search again after running
    // frames, as markers come and go.
    SceneObject* marker(const std::string& name) { return d.scene().find("Hotspot" + name); }
    Vec2 onTavi() { return TaviController::taviCollider->bounds().center.xy(); }
    RevealButton& eye() { return *d.scene().find("RevealEye")->getComponent<RevealButton>(); }

    HeadlessDriver d;
};

enum class Ask { Key, EyeButton, HoldOnTavi };

struct Asking {
    const char* name;
    Ask ask;
};

// GoogleTest finds this by overload and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const Asking& a, std::ostream* os) { *os << a.name; }

class HotspotRevealAskTest : public HotspotRevealTest, public ::testing::WithParamInterface<Asking> {
protected:
    // Turns one of the three ways of asking on or off, then runs two frames so the markers can
    // follow. Every way must give the same result, so the test body never needs to know which is
    // in use.
    void ask(bool on) {
        switch (GetParam().ask) {
        case Ask::Key:
            d.engine().setRevealKeyHeld(on);
            break;
        case Ask::EyeButton:
            eye().held = on;
            break;
        case Ask::HoldOnTavi:
            if (on) {
                d.press(onTavi());
                // Long enough to count as a hold: 0.45 seconds reveals, while the 0.3 seconds of
                // the short hold test does not, so the threshold lies between them.
                d.runSeconds(0.45);
            } else {
                d.release();
            }
            break;
        }
        d.runFrames(2);
    }
};

TEST_P(HotspotRevealAskTest, MarkersShowWhileAskedAndGoAfterwards) {
    enter();
    ask(true);
    ASSERT_NE(marker("SeedGlow"), nullptr);
    EXPECT_EQ(marker("SeedGlow")->getComponent<SpriteRenderer>()->sprite->name, "HotspotSparkle");
    EXPECT_EQ(marker("TreeStoneInteract"), nullptr) << "the stone is out of view";
    ask(false);
    EXPECT_EQ(marker("SeedGlow"), nullptr);
    // For the hold, letting go is also the end of a press on Tavi, and it must not be taken as a
    // tap to walk.
    EXPECT_NEAR(TaviController::Tavi->position().y, 42, 0.01) << "the end of a reveal walks nothing";
}

INSTANTIATE_TEST_SUITE_P(Ways, HotspotRevealAskTest,
                         ::testing::Values(Asking{"Key", Ask::Key}, Asking{"EyeButton", Ask::EyeButton},
                                           Asking{"HoldOnTavi", Ask::HoldOnTavi}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotspotRevealTest, AShortHoldOnTaviShowsNothing) {
    enter();
    d.press(onTavi());
    d.runSeconds(0.3);
    // Checked while still pressed and again after letting go, so neither the early hold nor its
    // release may reveal anything.
    EXPECT_EQ(marker("SeedGlow"), nullptr);
    d.release();
    d.runFrames(2);
    EXPECT_EQ(marker("SeedGlow"), nullptr);
}

TEST_F(HotspotRevealTest, NothingShowsWhileTheLockIsHeld) {
    enter();
    InteractionController::SetTaviInteractingTrue(false, false);
    d.engine().setRevealKeyHeld(true);
    d.runFrames(2);
    EXPECT_EQ(marker("SeedGlow"), nullptr);
    // The eye's object stays in the scene and only its renderer is off, so it can still be looked
    // up here.
    EXPECT_FALSE(eye().object().getComponent<SpriteRenderer>()->enabled()) << "the eye is away too";
}

// The cathedral's camera zooms out to 27: the eye must stay as large under a
// finger and as near its corner as at the standard zoom.
TEST_F(HotspotRevealTest, TheEyeKeepsItsPlaceAndSizeOnScreenWhenTheCameraZooms) {
    enter();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Projects the collider's opposite corners to screen pixels and returns the size and centre,
    // measured afresh with the camera's zoom at the time of the call.
    auto onScreen = [&] {
        const Bounds b = eye().object().getComponent<Collider2D>()->bounds();
        const Vec2 low = camera->worldToScreenPoint(b.center - b.extents);
        const Vec2 high = camera->worldToScreenPoint(b.center + b.extents);
        return std::pair{high - low, camera->worldToScreenPoint(b.center)};
    };
    const auto [size, centre] = onScreen();
    // From 20 this gives 20 * 27 / 20 = 27. An eye left at its world size would shrink to 20 / 27,
    // about 74 percent, on screen.
    camera->orthographicSize = camera->orthographicSize * 27 / 20;
    // The eye needs a frame to adjust to the new zoom before it is measured again.
    d.runFrames(1);
    const auto [zoomedSize, zoomedCentre] = onScreen();
    EXPECT_NEAR(zoomedSize.x, size.x, 0.5f);
    EXPECT_NEAR(zoomedSize.y, size.y, 0.5f);
    EXPECT_NEAR(zoomedCentre.x, centre.x, 0.5f);
    EXPECT_NEAR(zoomedCentre.y, centre.y, 0.5f);
}

TEST_F(HotspotRevealTest, RetiredAndTakenThingsAreNotMarked) {
    enter([](Engine& e) {
        e.store().setInt("TreeStonePuzzle", 1);
        e.store().setInt("HomeSeedPickedUp", 1);
    });
    // Moves her up from y 42 to 74, towards the stone's spot at (-50, 88), so that standing far
    // down the neck no longer explains a missing stone marker.
    TaviController::Tavi->setPosition({-51, 74, 0});
    d.engine().setRevealKeyHeld(true);
    d.runFrames(2);
    EXPECT_EQ(marker("TreeStoneInteract"), nullptr);
    EXPECT_EQ(marker("SeedGlow"), nullptr);
}

TEST_F(HotspotRevealTest, PortalsAreMarkedWithTheArrow) {
    enter([](Engine& e) { e.store().setInt("TreeStonePuzzle", 1); });
    TaviController::Tavi->setPosition({-50, 96, 0});
    d.engine().setRevealKeyHeld(true);
    d.runFrames(2);
    // Asserted rather than expected, because the next line dereferences the marker.
    ASSERT_NE(marker("PortalTo2Interact"), nullptr);
    EXPECT_EQ(marker("PortalTo2Interact")->getComponent<SpriteRenderer>()->sprite->name, "HotspotArrow");
}

TEST(HotspotRevealOrderTest, ItMustComeBeforeTaviInTheSceneFile) {
    HeadlessDriver d;
    Scene scene(1);
    try {
        SceneFiles::loadText(R"({"objects": [{"prefab": "interaction"},
            {"prefab": "tavi", "children": {"Tavi": {"add": [{"prefab": "camera"}]}}},
            {"prefab": "hotspot_reveal"}]})",
                             "late_reveal.json", scene);
        // Reached only if loading did not throw. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "the scene loaded";
    } catch (const SceneLoadError& e) {
        // The text is checked because any other load error, such as an unknown prefab, would throw
        // the same type and pass for the ordering rule.
        EXPECT_NE(std::string(e.what()).find("HotspotReveal: must come before Tavi"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tavi
