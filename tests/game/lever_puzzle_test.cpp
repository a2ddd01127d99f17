// The observatory's levers and rocket as their prefabs ship them: the
// letters a pull records, the sequence that wakes the rocket, and the ride.

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "puzzles/lever_rocket/lever_interact.hpp"
#include "puzzles/lever_rocket/lever_puzzle.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavi {
namespace {

// Exercises the lever puzzle and its rocket in a small scene 6 built from inline JSON on a
// headless engine. Each test first calls enter, which may seed the store, loads the scene and
// looks up the rocket pointer that later checks read. Pulls go straight to a lever and are
// followed by enough running time for its motion to end. Results are read from the shared letter
// sequence, the saved progress and the rocket's own fields, while the ride tests set Tavi down at
// the rocket's foot and let time run.
constexpr Vec3 kRocketAt{10, 0, 0};

class LeverPuzzleTest : public ::testing::Test {
protected:
    // before runs ahead of enterScene, so the values it stores are already there when the levers
    // and the rocket start. Seeding after this call would leave them in their default state.
    void enter(const std::function<void(Engine&)>& before = {}, Vec2 taviAt = {0, -20}) {
        const std::string tavi = "[" + std::to_string(taviAt.x) + ", " + std::to_string(taviAt.y) + ", 0]";
        d.engine().registerScene(6, [tavi](Scene& s) {
            SceneFiles::loadText(R"({"objects": [{"prefab": "interaction"},
                {"prefab": "tavi", "children": {"Tavi": {"set": {"TaviController": {"sceneNum": 6}}, "position": )" + tavi +
                                     R"(, "add": [{"prefab": "camera"}]}}},
                {"prefab": "observatory/levers", "position": [-20, 0]},
                {"prefab": "observatory/rocket", "position": [10, 0]}]})",
                                 "levers_test.json", s);
        });
        if (before) before(d.engine());
        d.engine().enterScene(6);
        d.runFrames(2);
        rocket = d.scene().find("Rocket")->getComponent<LeverPuzzle>();
    }

    // The letter is appended as given, so 'r' looks up the object "Leverr".
    LeverInteract& lever(char c) { return *d.scene().find(std::string("Lever") + c)->getComponent<LeverInteract>(); }
    // Pulls and waits until the handle and its sphere are still again.
    void pull(char c) {
        lever(c).Pull();
        // This must outlast both the handle's and the sphere's motion, because a pull made during
        // either is dropped and pullAll would lose letters.
        d.runSeconds(1.1);
    }
    void pullAll(const std::string& letters) {
        for (char c : letters) pull(c);
    }
    void placeTavi(Vec3 at) {
        // Sets her down without walking; the frame after it lets the scene react to the new place.
        TaviController::Tavi->setPosition(at);
        d.runFrames(1);
    }
    Vec3 bottom() { return d.scene().find("RocketBottom")->position(); }

    HeadlessDriver d;
    LeverPuzzle* rocket = nullptr;
};

TEST_F(LeverPuzzleTest, APullRecordsTheLettersCaseByTheHandlesPlaceAndSavesIt) {
    enter();
    pull('r');
    // The sequence keeps eight letters: a new one enters at the right and the oldest falls off the
    // left. A handle going down records a capital and one going up a small letter, so two pulls
    // give "aaaaaaaR" and then "aaaaaaRr".
    EXPECT_EQ(LeverPuzzle::currentSequence.get(), "aaaaaaaR");
    EXPECT_FALSE(lever('r').leverUp);
    // LeverPos0 belongs to 'r', with 0 for down and 1 for up. The default of -1 tells a missing
    // key from a saved 0.
    EXPECT_EQ(GameProgressRecord::GetInt("LeverPos0", -1), 0);
    EXPECT_EQ(GameProgressRecord::GetText("LeverPuzzleSequence"), "aaaaaaaR");
    pull('r');
    EXPECT_EQ(LeverPuzzle::currentSequence.get(), "aaaaaaRr");
    EXPECT_EQ(GameProgressRecord::GetInt("LeverPos0", -1), 1);
}

TEST_F(LeverPuzzleTest, APullWhileTheHandleOrSphereMovesRecordsNothing) {
    enter();
    lever('g').Pull();
    d.runSeconds(0.25);
    lever('g').Pull();  // the handle moves
    d.runSeconds(0.5);
    lever('g').Pull();  // the sphere moves
    d.runSeconds(0.6);
    // Three pulls, at about 0, 0.25 and 0.75 seconds, leave one G. Had the second counted, a small
    // g would follow it.
    EXPECT_EQ(LeverPuzzle::currentSequence.get(), "aaaaaaaG");
}

// One starting position of the three handles, with whether the same order of pulls solves the
// puzzle from there.
struct Start {
    const char* name;
    bool leversDown;
    bool solves;
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

// Adds the parameter to the existing fixture, so enter and pullAll serve these cases too.
class LeverPuzzleOrderTest : public LeverPuzzleTest, public ::testing::WithParamInterface<Start> {};

TEST_P(LeverPuzzleOrderTest, TheOrderRRGBBBGGWakesTheRocketOnlyFromUp) {
    enter([](Engine& e) {
        // With no saved position a handle starts up, so the AllUp case writes nothing.
        if (GetParam().leversDown)
            for (int id = 0; id < 3; ++id) e.store().setInt("LeverPos" + std::to_string(id), 0);
    });
    // From up these pulls record "RrGBbBgG", which solves it; from down they record "rRgbBbGg",
    // the same letters with each case swapped.
    pullAll("rrgbbbgg");
    d.runFrames(1);
    EXPECT_EQ(rocket->puzzleCorrect, GetParam().solves) << LeverPuzzle::currentSequence.get();
    EXPECT_EQ(GameProgressRecord::PuzzleCompleted("LeverPuzzle"), GetParam().solves);
    EXPECT_EQ(rocket->doorOpen, GetParam().solves);
    if (GetParam().solves) {
        EXPECT_EQ(d.scene().find("Rocket")->getComponent<SpriteRenderer>()->sprite->name, "RocketActivated");
    }
}

INSTANTIATE_TEST_SUITE_P(Levers, LeverPuzzleOrderTest,
                         ::testing::Values(Start{"AllUp", false, true}, Start{"AllDown", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeverPuzzleTest, ASequenceBegunBeforeAQuitIsFinishedAfterIt) {
    enter([](Engine& e) {
        // Two pulls short of the solution: g and then G push out the two leading a's and give
        // "RrGBbBgG". The handle positions must agree with these letters, so g is saved as down.
        e.store().setText("LeverPuzzleSequence", "aaRrGBbB");
        e.store().setInt("LeverPos0", 1);
        e.store().setInt("LeverPos1", 0);
        e.store().setInt("LeverPos2", 0);
    });
    EXPECT_FALSE(lever('g').leverUp);
    pullAll("gg");
    d.runFrames(1);
    EXPECT_TRUE(rocket->puzzleCorrect);
}

TEST_F(LeverPuzzleTest, TheLettersAreReadWithTheirCase) {
    // This is what the right order records when the handles start down.
    enter([](Engine& e) { e.store().setText("LeverPuzzleSequence", "rRgbBbGg"); });
    d.runFrames(2);
    EXPECT_FALSE(rocket->puzzleCorrect);
}

TEST_F(LeverPuzzleTest, ATapOnTheBottomFromBehindTheRocketSendsHerNowhere) {
    enter([](Engine& e) { e.store().setInt("LeverPuzzle", 1); });
    // Above the foot, which counts as behind the rocket. The same tap from below it, further down,
    // does set her walking.
    placeTavi(bottom() + Vec3{3, 1, 0});
    d.tap(bottom().xy());
    d.runFrames(2);
    EXPECT_FALSE(TaviController::TaviMoving) << "she stands behind the rocket's foot";

    placeTavi(bottom() + Vec3{0, -6, 0});
    d.tap(bottom().xy());
    d.runFrames(1);
    EXPECT_TRUE(TaviController::TaviMoving);
    EXPECT_NEAR(TaviController::newPosition->x, bottom().x, 0.01);
    EXPECT_NEAR(TaviController::newPosition->y, bottom().y, 0.01);
}

TEST_F(LeverPuzzleTest, TheRideGoesUpAndTheDoorWaitsUntilSheHasSteppedAway) {
    enter([](Engine& e) { e.store().setInt("LeverPuzzle", 1); });
    placeTavi(bottom());
    EXPECT_TRUE(InteractionController::TaviInteracting) << "the door shuts with her inside";
    d.runSeconds(10);
    // The upper dock lies 210 above the lower one. bottom() moves with the rocket, so the next
    // check shows that she was carried along.
    EXPECT_NEAR(d.scene().find("Rocket")->position().y, kRocketAt.y + 210, 0.1);
    EXPECT_NEAR(TaviController::Tavi->position().y, bottom().y, 0.15);
    EXPECT_TRUE(rocket->doorOpen);
    EXPECT_TRUE(rocket->doorJustOpened);
    EXPECT_FALSE(InteractionController::TaviInteracting);
    // The flag is false although the rocket stands at the upper dock, so it can't be read as the
    // rocket's position.
    EXPECT_FALSE(rocket->rocketDockedUp);
    EXPECT_EQ(TaviController::Tavi->getComponent<SpriteRenderer>()->material, SpriteMaterial::Lit);

    d.runSeconds(1);
    EXPECT_TRUE(rocket->doorOpen) << "not while she still stands at its foot";
    // Three units away for one frame is enough to arm the door again; standing still at the foot
    // for a second was not.
    placeTavi(bottom() + Vec3{0, -3, 0});
    placeTavi(bottom());
    EXPECT_TRUE(rocket->doorAnimating) << "back after stepping away, she rides again";
    d.runSeconds(10);
    EXPECT_NEAR(d.scene().find("Rocket")->position().y, kRocketAt.y, 0.1);
    EXPECT_EQ(TaviController::Tavi->getComponent<SpriteRenderer>()->material, SpriteMaterial::Unlit);
}

TEST_F(LeverPuzzleTest, SavedOnTheUpperLevelTheRocketWaitsAtTheUpperDock) {
    // Tavi starts at y 230, near the upper dock, and the rocket is already up there without having
    // made a ride.
    enter([](Engine& e) { e.store().setInt("LeverPuzzle", 1); }, {10, 230});
    EXPECT_NEAR(d.scene().find("Rocket")->position().y, kRocketAt.y + 210, 0.01);
    EXPECT_EQ(rocket->rocketPositionMultiplier, -3);
    EXPECT_FALSE(rocket->rocketDockedUp);
}

} // namespace
} // namespace tavi
