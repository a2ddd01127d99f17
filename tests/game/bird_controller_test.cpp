// The garden's bird as scene 7 ships it: when Tavi scares it, where it
// flies, where a saved place puts it, and the marks that solve it.

#include "puzzles/bird/bird_controller.hpp"
#include "puzzles/bird/bird_glyph_controller.hpp"
#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tavi {
namespace {

// Enters the shipped scene 7 on a headless driver and checks the bird both by calling its methods
// directly and by letting frames run. Each test calls enter first, since `bird` is null until
// then. Stored values have to be set in the `before` callback: it runs ahead of enterScene, and
// the bird has already had two frames when enter returns. The parameterised suites share this
// setup for scare distances and saved places.
class BirdTest : public ::testing::Test {
protected:
    void enter(const std::function<void(Engine&)>& before = {}) {
        SceneFiles::registerAll(d.engine());
        if (before) before(d.engine());
        d.engine().enterScene(7);
        d.runFrames(2);
        bird = d.scene().find("Bird0")->getComponent<BirdController>();
    }
    void placeTavi(Vec3 at) {
        TaviController::Tavi->setPosition(at);
        d.runFrames(1);
    }
    float alphaOf(const char* glyph) { return d.scene().find(glyph)->getComponent<SpriteRenderer>()->color.a; }

    HeadlessDriver d;
    BirdController* bird = nullptr;
};

// `distance` is added to the bird's x alone; `always` is the answer expected from each of the
// twenty calls.
struct Scare {
    const char* name;
    float distance;
    bool always;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const Scare& s, std::ostream* os) { *os << s.name; }

class BirdScareTest : public BirdTest, public ::testing::WithParamInterface<Scare> {};

// Twenty tests in a row: the draw of 10 to 16 never matters at these distances.
TEST_P(BirdScareTest, NearerThanTenAlwaysScaresItBeyondSixteenNever) {
    enter();
    const Vec3 at = bird->object().position();
    placeTavi(at + Vec3{GetParam().distance, 0, 0});
    for (int n = 0; n < 20; ++n) {
        // Raised before each call because a distance test sets the counter back to 0; otherwise
        // later calls would answer false without looking at the distance.
        bird->frameCounter = 30;
        EXPECT_EQ(bird->TaviTooClose(), GetParam().always) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, BirdScareTest,
                         ::testing::Values(Scare{"Nine", 9.9f, true}, Scare{"Seventeen", 16.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BirdTest, TheTestRunsOnlyEveryThirtyFrames) {
    enter();
    placeTavi(bird->object().position());
    // Tavi stands at the bird's own place, so a false here can come only from the counter.
    bird->frameCounter = 29;
    EXPECT_FALSE(bird->TaviTooClose());
    bird->frameCounter = 30;
    EXPECT_TRUE(bird->TaviTooClose());
    EXPECT_EQ(bird->frameCounter, 0);
}

TEST_F(BirdTest, AFlightTowardTheEdgeTurnsUntilItLandsOnTheLawn) {
    enter();
    // The west tip: straight on lies the sky, so the flight turns.
    for (int n = 0; n < 10; ++n) {
        bird->object().setPosition({-27, 18, 0});
        // No frame runs in this loop: only the chosen target is read, and the bird is put back on
        // the tip before each choice.
        bird->ChooseNewPosition({-1, 0, 0});
        EXPECT_TRUE(Path::GetSurface(bird->newBirdPosition)) << n;
        // Staying put could satisfy the surface check, so the start itself is ruled out as a
        // target.
        EXPECT_NE(bird->newBirdPosition, (Vec3{-27, 18, 0})) << n;
    }
}

struct SavedPlace {
    const char* name;
    Vec2 saved;
    Vec3 expected;
};

void PrintTo(const SavedPlace& s, std::ostream* os) { *os << s.name; }

class BirdSavedPlaceTest : public BirdTest, public ::testing::WithParamInterface<SavedPlace> {};

// A saved place on the lawn is kept as it is; the other two fall back to (-20, 14).
TEST_P(BirdSavedPlaceTest, ASavedPlaceOffTheGroundPutsItAtItsOriginalPlace) {
    enter([](Engine& e) {
        e.store().setFloat("BirdPosX0", GetParam().saved.x);
        e.store().setFloat("BirdPosY0", GetParam().saved.y);
    });
    EXPECT_NEAR(bird->birdStartPos.x, GetParam().expected.x, 0.01);
    EXPECT_NEAR(bird->birdStartPos.y, GetParam().expected.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Places, BirdSavedPlaceTest,
                         ::testing::Values(SavedPlace{"OnTheLawn", {-5, 20}, {-5, 20, 0}},
                                           SavedPlace{"OffTheIsland", {-60, 0}, {-20, 14, 0}},
                                           SavedPlace{"OverThePond", {14, 15}, {-20, 14, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BirdTest, OnItsMarksItSolvesAtOnceAndTheGlyphsFadeInOneAfterAnother) {
    enter();
    placeTavi({10, 20, 0});
    EXPECT_LT(alphaOf("BirdGlyph0"), 0.01f);
    bird->object().setPosition(d.scene().find("BirdMarks")->position() + Vec3{1, 0, 0});
    d.runFrames(1);
    EXPECT_TRUE(BirdController::birdInFinalPos);
    EXPECT_EQ(d.engine().store().getInt("BirdPuzzle"), 1);
    // Strict comparisons along glyphs 0, 2 and 4 show the stagger: glyph 2 must already have begun
    // to appear while still trailing glyph 0.
    d.runSeconds(2.5);
    EXPECT_GT(alphaOf("BirdGlyph0"), alphaOf("BirdGlyph2"));
    EXPECT_GT(alphaOf("BirdGlyph2"), alphaOf("BirdGlyph4"));
    d.runSeconds(7);
    EXPECT_GT(alphaOf("BirdGlyph4"), 0.95f);
    EXPECT_EQ(d.engine().store().getInt("BirdGlyphs"), 1);
}

// The test stores BirdPuzzle but not BirdGlyphs; glyph 3 must be opaque two frames after entry,
// with no fade to wait for.
TEST_F(BirdTest, SolvedBeforeTheGlyphsKeepTheirLookFromTheScene) {
    enter([](Engine& e) { e.store().setInt("BirdPuzzle", 1); });
    EXPECT_GT(alphaOf("BirdGlyph3"), 0.99f);
}

} // namespace
} // namespace tavi
