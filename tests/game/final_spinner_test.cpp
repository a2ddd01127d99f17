// The final dial as scene 8 ships it: where a released ring snaps, that one
// ring right does nothing and the second starts the ending on its snap, that
// the ending starts once, and its length.

#include "menus/menu_canvas.hpp"
#include "puzzles/final/final_spinner.hpp"

#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/light2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <string>

namespace tavi {
namespace {

constexpr float kSeptember = 240;
constexpr float kTheTwentyNinth = 28 * 360.0f / 31;

class FinalSpinnerTest : public ::testing::Test {
protected:
    // The art rasterised coarsely: the tests read no pixels.
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }
    FinalSpinnerTest() {
        SceneFiles::registerAll(d.engine());
        d.engine().store().setInt("GemsInsertedCorrectly", 1);
        d.engine().enterScene(8);
        d.runFrames(2);
    }
    FinalSpinner& ring(const char* name) { return *d.scene().find(name)->getComponent<FinalSpinner>(); }
    float rotationOf(const char* name) {
        const float z = std::fmod(d.scene().find(name)->localEulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    // Leaves the ring at `angle` as a drag would, and lets it go. The close-up
    // stays closed: its parts keep their own active flags.
    void release(const char* name, float angle) {
        d.scene().find(name)->setLocalEulerAngles({0, 0, angle});
        FinalSpinner& r = ring(name);
        r.startSequence(r.StickToNumber());
    }
    float lightIntensity() { return d.scene().find("FinalLight")->getComponent<Light2D>()->intensity; }

    HeadlessDriver d;
};

struct Snap {
    const char* name;
    const char* ring;
    float releasedAt;
    float snapsTo;
};

void PrintTo(const Snap& s, std::ostream* os) { *os << s.name; }

class SnapTest : public FinalSpinnerTest, public ::testing::WithParamInterface<Snap> {};

TEST_P(SnapTest, AReleasedRingTurnsToItsMarkWithinHalfASecond) {
    const Snap& s = GetParam();
    release(s.ring, s.releasedAt);
    d.runSeconds(0.25);
    EXPECT_NE(rotationOf(s.ring), s.snapsTo) << "still turning half way";
    d.runSeconds(0.27);
    EXPECT_NEAR(rotationOf(s.ring), s.snapsTo, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, SnapTest,
    ::testing::Values(Snap{"InnerNearerTheUpperMark", "InnerRing", 52, 60}, Snap{"InnerNearerTheLowerMark", "InnerRing", 37, 30},
                      Snap{"InnerHalfWayTakesTheLowerMark", "InnerRing", 45, 30},
                      // No wrap-around: beyond the last mark it goes back to it, never on to 0°.
                      Snap{"InnerBeyondTheLastMark", "InnerRing", 352, 330},
                      Snap{"OuterNearTheTwentyNinth", "OuterRing", 322, kTheTwentyNinth},
                      Snap{"OuterHalfWay", "OuterRing", 1.5f * 360 / 31, 360.0f / 31}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinalSpinnerTest, OneRingRightDoesNothingTheSecondStartsTheEndingOnItsSnap) {
    release("InnerRing", kSeptember + 2);
    d.runSeconds(0.6);
    EXPECT_FLOAT_EQ(FinalSpinner::innerAngle, kSeptember);
    EXPECT_FALSE(FinalSpinner::puzzleFinalized);
    release("OuterRing", kTheTwentyNinth - 4);
    d.runSeconds(0.3);
    EXPECT_FALSE(FinalSpinner::puzzleFinalized) << "the ending waits for the snap";
    d.runSeconds(0.25);
    EXPECT_TRUE(FinalSpinner::puzzleFinalized);
    EXPECT_GT(lightIntensity(), 0);
}

TEST_F(FinalSpinnerTest, TheEndingStartsOnceAndLeadsToTheTitleWithTheCreditsAfterAbout18Seconds) {
    release("InnerRing", kSeptember);
    d.runSeconds(0.55);
    release("OuterRing", kTheTwentyNinth);
    d.runSeconds(0.55);
    ASSERT_TRUE(FinalSpinner::puzzleFinalized);
    d.runSeconds(2.5);
    // Released again while the light grows: a second ending would start the light from nothing.
    release("OuterRing", kTheTwentyNinth + 1);
    d.runSeconds(0.6);
    EXPECT_GT(lightIntensity(), 0.9f);
    EXPECT_FALSE(d.scene().find("Black")->activeSelf());
    // The snap began the ending 0.05 s before the first check; it is now 3.15 s old.
    d.runSeconds(2);
    EXPECT_TRUE(d.scene().find("Black")->activeSelf());
    EXPECT_FALSE(d.scene().find("Ceiling")->activeSelf());
    d.runSeconds(2.5);
    EXPECT_TRUE(d.scene().find("Ceiling")->activeSelf());
    EXPECT_TRUE(d.scene().find("EyesOpening")->activeSelf());
    // 5 + 2.5 + 2.5 + 8 s from the snap.
    d.runSeconds(17.8 - 7.65);
    EXPECT_EQ(d.engine().activeSceneIndex(), 8);
    d.runSeconds(0.4);
    EXPECT_EQ(d.engine().activeSceneIndex(), MenuCanvas::kLoadingScene);
    EXPECT_EQ(MenuCanvas::sceneToLoad, 0);
    EXPECT_TRUE(MenuCanvas::loadCredits);
}

} // namespace
} // namespace tavi
