// The camera's zoom from the screen's shape, its start on Tavi, and the shake.

#include "world/camera_controller.hpp"
#include "world/camera_shake.hpp"

#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace tavi {
namespace {

// Builds small scenes in code, each holding a tagged main camera, and reads the results from the
// camera components and their object. The zoom and start tests check straight after enterScene
// without running a frame, so both must be settled during entry. The shake tests put the camera
// under a rig and run frames until the component's own flag clears, watching the local offset on
// the way.
EngineConfig screen(int width, int height) {
    EngineConfig config;
    config.screenWidth = width;
    config.screenHeight = height;
    return config;
}

// `width` and `height` are the screen in pixels, and `zoom` is the expected orthographic size: 16
// for shapes wider than 1.78, otherwise 20. For example, 1280 / 720 is about 1.778 and gives 20,
// while 1781 / 1000 is 1.781 and gives 16.
struct ZoomCase {
    const char* name;
    int width, height;
    int zoom;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class CameraZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoomTest, ZoomFollowsTheScreenShape) {
    const ZoomCase& c = GetParam();
    // The screen's shape is fixed when the driver is built, so each case needs its own driver.
    HeadlessDriver driver(screen(c.width, c.height));
    Camera* camera = nullptr;
    // The builder captures locals by reference; `camera` is set when it runs, so it may be read
    // only after enterScene.
    driver.engine().registerScene(1, [&](Scene& s) {
        auto& o = s.createObject("Main Camera");
        o.setTag("MainCamera");
        camera = &o.addComponent<Camera>();
        o.addComponent<CameraController>();
    });
    driver.engine().enterScene(1);
    EXPECT_EQ(camera->orthographicSize, static_cast<float>(c.zoom));
    EXPECT_EQ(CameraController::cameraSize, c.zoom);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraZoomTest,
                         ::testing::Values(ZoomCase{"SixteenToNine", 1280, 720, 20},
                                           // 1.78f lies just below 1.78: compared widened, it is narrow.
                                           ZoomCase{"FloatNearest178", 178, 100, 20},
                                           ZoomCase{"JustAbove178", 1781, 1000, 16},
                                           ZoomCase{"TwoToOne", 1440, 720, 16},
                                           ZoomCase{"NineteenAndAHalfToNine", 2340, 1080, 16},
                                           ZoomCase{"FourToThree", 1024, 768, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraControllerTest, StartsOnTheCharacterAtItsOwnDepth) {
    HeadlessDriver driver;
    SceneObject* cameraObject = nullptr;
    driver.engine().registerScene(1, [&](Scene& s) {
        auto& tavi = s.createObject("Tavi");
        // The character's depth of 3 differs from the camera's -10, so a start that copied all
        // three coordinates would fail.
        tavi.setLocalPosition({-50, 82, 3});
        auto& o = s.createObject("Main Camera");
        o.setTag("MainCamera");
        o.setLocalPosition({0, 0, -10});
        o.addComponent<Camera>();
        o.addComponent<CameraController>().character = &tavi;
        cameraObject = &o;
    });
    driver.engine().enterScene(1);
    EXPECT_EQ(cameraObject->position(), (Vec3{-50, 82, -10}));
    EXPECT_EQ(cameraObject->getComponent<CameraController>()->cameraPosition, (Vec3{-50, 82, -10}));
}

// The camera sits under a rig so that its local and world positions can differ. The z range is 0
// at both ends, which keeps the depth still during a shake.
class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [&](Scene& s) {
            rig = &s.createObject("Rig");
            auto& o = s.createObject("Main Camera", rig);
            o.setTag("MainCamera");
            o.setLocalPosition(kStart);
            o.addComponent<Camera>();
            shake = &o.addComponent<CameraShake>();
            shake->axisShakeMin = {-0.5f, -0.25f, 0};
            shake->axisShakeMax = {0.5f, 0.25f, 0};
            shake->timeOfShake = kDefaultSeconds;
        });
        driver.engine().enterScene(1);
        driver.runFrames(1);
    }

    // Runs frames until the shake ends; the game time it took.
    double shakeSeconds() {
        const double begin = Time::state().time;
        // The cap of 600 frames, about ten seconds, ends the loop if the flag never clears. When
        // no shake is running the result is 0.
        for (int frame = 0; shake->shake && frame < 600; ++frame) {
            driver.runFrames(1);
            const Vec3 off = shake->object().localPosition() - kStart;
            EXPECT_LE(std::abs(off.x), 0.5f);
            EXPECT_LE(std::abs(off.y), 0.25f);
            EXPECT_EQ(off.z, 0);
        }
        return Time::state().time - begin;
    }

    static constexpr Vec3 kStart{1, 2, -10};
    static constexpr float kDefaultSeconds = 0.3f;
    HeadlessDriver driver;
    SceneObject* rig = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, NoTimeOrANegativeOneShakesForTheDefault) {
    for (float asked : {0.0f, -1.0f}) {
        shake->ShakeCamera(asked);
        // The tolerance is one frame plus 0.02 s, as a shake can end only on a frame.
        EXPECT_NEAR(shakeSeconds(), kDefaultSeconds, 1.0 / 60 + 0.02) << "ShakeCamera(" << asked << ")";
    }
    shake->ShakeCamera(1);
    EXPECT_NEAR(shakeSeconds(), 1.0, 1.0 / 60 + 0.02);
}

TEST_F(CameraShakeTest, MovesAndEndsExactlyWhereItStarted) {
    shake->ShakeCamera(0);
    // Three frames are about 0.05 s, well inside the default 0.3 s, so the camera must still be
    // off its place.
    driver.runFrames(3);
    EXPECT_NE(shake->object().localPosition(), kStart);
    shakeSeconds();
    // Compared exactly, because any leftover offset would add up over repeated shakes.
    EXPECT_EQ(shake->object().localPosition(), kStart);
}

TEST_F(CameraShakeTest, ShakesAroundTheRigItRidesOn) {
    rig->setLocalPosition({30, 40, 0});
    shake->ShakeCamera(0);
    shakeSeconds();
    // The rig's (30, 40, 0) plus the local (1, 2, -10). A camera put back at its old world place
    // would end at (1, 2, -10) instead.
    EXPECT_EQ(shake->object().position(), (Vec3{31, 42, -10}));
}

} // namespace
} // namespace tavi
