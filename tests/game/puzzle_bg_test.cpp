// Overlays: art composed at 16 : 9 covers any screen, cropped on its long
// side; an overlay hides when the scene starts and opens over the view.

#include "interaction/puzzle_bg.hpp"
#include "interaction_test_scene.hpp"

#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavi {
namespace {

using IC = InteractionController;

// Checks the size, the hiding and the placing of a PuzzleBG overlay. Each test registers scene 1
// with a builder that calls addOverlay, then enters the scene, so the overlay pointer is usable
// only after enterScene. The overlay is a root object at z -1 with a 16 by 9 sprite. The scaling
// cases read the renderer's bounds against the camera's view, and the others read the active flag,
// the position and Tavi's lock.
SceneObject& addOverlay(Scene& s, bool hideOnStart = true) {
    auto& overlay = s.createObject("StonePuzzleBG");
    overlay.setLocalPosition({0, 0, -1});
    overlay.addComponent<SpriteRenderer>().sprite = test::sizedSprite(16, 9);
    overlay.addComponent<PuzzleBG>().hideOnStart = hideOnStart;
    return overlay;
}

struct ScreenCase {
    const char* name;
    int width, height;
    bool fillsWidth;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class PuzzleBGScalingTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PuzzleBGScalingTest, CoversTheScreenCroppedOnTheLongSide) {
    const ScreenCase& c = GetParam();
    EngineConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    HeadlessDriver driver(config);
    SceneObject* overlay = nullptr;
    driver.engine().registerScene(1, [&](Scene& s) {
        test::addLockAndTavi(s);
        overlay = &addOverlay(s, false);
    });
    driver.engine().enterScene(1);

    // The view is twice orthographicSize tall, and its width follows from the screen's shape: 1440
    // x 720 gives a width of 2 times the height.
    const float screenH = 2 * Camera::main()->orthographicSize;
    const float screenW = screenH * static_cast<float>(c.width) / static_cast<float>(c.height);
    const Vec3 size = overlay->getComponent<SpriteRenderer>()->bounds().size();
    // The matched side overlaps the screen by a few pixels against rounding.
    const float fewPixels = 5 * screenH / static_cast<float>(c.height);
    const float tolerance = 1e-4f * screenW;
    // On a 2 : 1 screen of height 1 the art matches the width 2 and is 1.125 tall, so its height
    // is cropped. On 4 : 3 it matches the height and is 1.778 wide against 1.333.
    const float matched = c.fillsWidth ? size.x : size.y;
    const float matchedScreen = c.fillsWidth ? screenW : screenH;
    // The overlap must be real: an exact fit fails here, as does one more than five pixels too
    // large.
    EXPECT_GE(matched, matchedScreen + tolerance);
    EXPECT_LE(matched, matchedScreen + fewPixels);
    EXPECT_GE(size.x, screenW - tolerance);
    EXPECT_GE(size.y, screenH - tolerance);
}

INSTANTIATE_TEST_SUITE_P(Screens, PuzzleBGScalingTest,
                         ::testing::Values(ScreenCase{"SixteenToNine", 1280, 720, true},
                                           ScreenCase{"TwoToOne", 1440, 720, true},
                                           ScreenCase{"NineteenAndAHalfToNine", 2340, 1080, true},
                                           ScreenCase{"FourToThree", 1024, 768, false},
                                           ScreenCase{"FullHd", 1920, 1080, true},
                                           ScreenCase{"TwentyTwoToTen", 2376, 1080, true},
                                           ScreenCase{"TwentyFourToEleven", 2400, 1080, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PuzzleBGTest : public ::testing::Test {
protected:
    // The builder holds hideOnStart by reference, so scene 1 has to be entered inside this call
    // and not again from a test body.
    void enter(bool hideOnStart) {
        driver.engine().registerScene(1, [&](Scene& s) {
            test::addLockAndTavi(s);
            overlay = &addOverlay(s, hideOnStart);
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }
    HeadlessDriver driver;
    SceneObject* overlay = nullptr;
};

TEST(PuzzleBGStartTest, HidesWhenTheSceneStartsUnlessToldNot) {
    for (bool hide : {true, false}) {
        HeadlessDriver driver;
        SceneObject* overlay = nullptr;
        driver.engine().registerScene(1, [&](Scene& s) {
            test::addLockAndTavi(s);
            overlay = &addOverlay(s, hide);
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
        EXPECT_EQ(overlay->activeSelf(), !hide) << "hideOnStart " << hide;
    }
}

TEST_F(PuzzleBGTest, OpensOverTheViewWhereverTheCameraWent) {
    enter(true);
    Camera::main()->object().setPosition({-50, 82, -10});
    // No frame runs before the check, so activation itself has to place the overlay: x and y come
    // from the camera, z stays its own -1.
    overlay->setActive(true);
    EXPECT_EQ(overlay->position(), (Vec3{-50, 82, -1}));
}

TEST_F(PuzzleBGTest, HidePuzzleClosesAndFreesTaviAtTheEndOfTheFrame) {
    enter(true);
    IC::SetTaviInteractingTrue(false, false);
    overlay->setActive(true);
    driver.runFrames(1);
    overlay->getComponent<PuzzleBG>()->HidePuzzle();
    EXPECT_FALSE(overlay->activeSelf());
    // Closing is immediate but the lock outlasts the call; it is let go only while the next frame
    // runs.
    EXPECT_TRUE(IC::TaviInteracting);
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);
}

} // namespace
} // namespace tavi
