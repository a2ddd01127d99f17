// The mover close-up as scene 2 ships it: the traces on a disc, which
// attempts count, the discs coming forward and back, and the arrows.

#include "world_scenes.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/stone_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "puzzles/mover/mover_puzzle.hpp"
#include "puzzles/mover/mover_puzzle_bg.hpp"
#include "world/island_mover.hpp"
#include "world/moving_island_buttons.hpp"

#include "platform/physics/collider2d.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace tavi::test {
namespace {

class MoverPuzzleTest : public WorldScenes {
protected:
    void open(bool solved = false) {
        if (solved) GameProgressRecord::SetPuzzleAsCompleted("MovingIslandPuzzle");
        GameProgressRecord::SetPuzzleAsCompleted("RosePuzzle");
        enter(2);
        d.runFrames(1);
        find("IslandControllerInteract").getComponent<StoneInteract>()->ActivatePuzzle();
        d.runFrames(2);
        bg = find("MoverPuzzleBG").getComponent<MoverPuzzleBG>();
        ASSERT_TRUE(bg->object().activeSelf());
    }
    MoverPuzzle& disc(int n) { return *bg->subPuzzles[n - 1]->getComponent<MoverPuzzle>(); }
    Vec2 ring(float degrees) {
        const float r = 6 * bg->originalSubPuzzleScales[0].x * bg->object().localScale().x;
        const float a = degrees * std::numbers::pi_v<float> / 180;
        return bg->object().position().xy() + Vec2{std::cos(a), std::sin(a)} * r;
    }
    // Presses on indicator start and slides halfSteps halves of a segment
    // round the ring; the release is left to the caller.
    void slide(int start, int halfSteps, bool clockwise) {
        float a = 90.0f - 45.0f * static_cast<float>(start);
        d.press(ring(a));
        d.runFrames(1);
        for (int i = 0; i < halfSteps; ++i) {
            a += clockwise ? -22.5f : 22.5f;
            d.moveTo(ring(a));
            d.runFrames(1);
        }
    }
    bool counted(int n) { return !bg->subPuzzles[n - 1]->getComponent<Collider2D>()->enabled(); }
    void settle() { d.runSeconds(1.8); }

    MoverPuzzleBG* bg = nullptr;
};

// Before the roses stand on the graves the ferry's post shows why it sleeps.
TEST_F(MoverPuzzleTest, ThePostShowsItsDiscsOnlyOnceTheRosesStandOnTheGraves) {
    for (const bool rosesIn : {false, true}) {
        SCOPED_TRACE(rosesIn ? "roses in their vases" : "roses not yet");
        if (rosesIn) GameProgressRecord::SetPuzzleAsCompleted("RosePuzzle");
        enter(2);
        d.runFrames(1);
        find("IslandControllerInteract").getComponent<StoneInteract>()->ActivatePuzzle();
        d.runFrames(2);
        EXPECT_EQ(find("FerryWaitsBG").activeSelf(), !rosesIn);
        EXPECT_EQ(find("MoverPuzzleBG").activeSelf(), rosesIn);
    }
}

TEST_F(MoverPuzzleTest, TheZoneTableSplitsTheRingIntoIndicatorsAndSegments) {
    struct Case {
        float angle;
        int indicator, segment;
    };
    const Case cases[] = {{-180, 6, -1}, {175, 6, -1}, {-175, -1, 6}, {-140, 5, -1}, {-131, 5, -1}, {-130, -1, 5},
                          {-95, 4, -1},  {-50, 3, -1}, {-5, 2, -1},   {4.9f, 2, -1}, {5, -1, 2},    {40, 1, -1},
                          {50, -1, 1},   {85, 0, -1},  {95, -1, 8},   {130, 7, -1},  {140, -1, 7},  {174.9f, -1, 7}};
    for (const Case& c : cases) {
        const MoverPuzzle::Zone z = MoverPuzzle::ZoneAt(c.angle);
        EXPECT_EQ(z.indicator, c.indicator) << c.angle;
        EXPECT_EQ(z.segment, c.segment) << c.angle;
    }
}

TEST_F(MoverPuzzleTest, TracesLightTheDotsPassedAndCountOnceTheyHaveAdvanced) {
    struct Case {
        int start, halfSteps;
        bool clockwise;
        std::vector<int> lit;
        bool counts;
    };
    const Case cases[] = {
        {2, 6, true, {2, 3, 4, 5}, true},           // round to indicator 5
        {5, 6, false, {2, 3, 4, 5}, true},          // the same dots the other way
        {2, 1, true, {2}, false},                   // into the first segment only
        {2, 2, true, {2, 3}, true},                 // clockwise counts at the next indicator
        {5, 2, false, {4, 5}, false},               // counter-clockwise not yet
        {5, 3, false, {5, 4}, true},                // but past it
        {0, 3, false, {0, 7}, true},                // and from indicator 0, across the wrap
        {0, 2, false, {0, 7}, false},
        {0, 20, true, {0, 1, 2, 3, 4, 5, 6, 7}, true},  // stops just before the start
    };
    for (const Case& c : cases) {
        open();
        slide(c.start, c.halfSteps, c.clockwise);
        std::vector<int> want = c.lit;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(disc(1).litDots(), want) << c.start << " " << c.halfSteps;
        d.release();
        d.runFrames(1);
        EXPECT_EQ(counted(1), c.counts) << c.start << " " << c.halfSteps;
        EXPECT_TRUE(disc(1).litDots().empty());
    }
}

TEST_F(MoverPuzzleTest, APressFarFromEveryIndicatorStartsNothing) {
    open();
    d.press(bg->object().position().xy() + Vec2{3, 9});
    d.runFrames(1);
    d.moveTo(ring(60));
    d.runFrames(1);
    d.release();
    d.runFrames(1);
    EXPECT_FALSE(disc(1).dragStartedAtIndicator);
    EXPECT_FALSE(counted(1));
    EXPECT_FALSE(bg->animatingStage);
    EXPECT_TRUE(bg->object().activeSelf());
}

TEST_F(MoverPuzzleTest, AWrongDiscStillMakesWayAndPressesWaitWhileTheDiscsGrow) {
    open();
    slide(3, 2, true);  // dots 3 and 4: wrong for disc 1
    d.release();
    d.runFrames(1);
    EXPECT_FALSE(bg->subPuzzlesCorrect[0]);
    EXPECT_TRUE(counted(1));
    EXPECT_TRUE(bg->animatingStage);
    slide(0, 4, true);  // refused: disc 2 is still growing
    EXPECT_FALSE(disc(2).dragStartedAtIndicator);
    d.release();
    settle();
    EXPECT_FALSE(bg->animatingStage);
    EXPECT_EQ(bg->subPuzzles[1]->localScale(), bg->originalSubPuzzleScales[0]);
    EXPECT_EQ(bg->subPuzzles[4]->localScale(), bg->originalSubPuzzleScales[3]);
}

TEST_F(MoverPuzzleTest, AfterAFailedPassAllComeBackAndARightDiscStaysRight) {
    open();
    const auto pass = [&](std::array<std::pair<int, int>, 4> traces) {
        for (auto [start, halfSteps] : traces) {
            slide(start, halfSteps, true);
            d.release();
            settle();
        }
    };
    pass({{{0, 4}, {2, 4}, {2, 6}, {6, 2}}});  // disc 2 wrong
    EXPECT_FALSE(GameProgressRecord::PuzzleCompleted("MovingIslandPuzzle"));
    EXPECT_EQ(bg->subPuzzlesCorrect, (std::array<bool, 4>{true, false, true, true}));
    for (int i = 0; i < MoverPuzzleBG::kDiscs; ++i)
        EXPECT_EQ(bg->subPuzzles[i]->localScale(), bg->originalSubPuzzleScales[i]) << i;
    EXPECT_FALSE(counted(1));
    pass({{{3, 2}, {5, 8}, {1, 2}, {0, 2}}});  // only disc 2 right
    EXPECT_TRUE(bg->allSubPuzzlesCorrect);
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted("MovingIslandPuzzle"));
}

TEST_F(MoverPuzzleTest, ArrowsStayInertUntilSolvedAndATapOnOneNeverCloses) {
    open();
    SceneObject& up = find("MoverArrowUp");
    EXPECT_FALSE(up.getComponent<Collider2D>()->enabled());
    d.tap(up.position().xy());  // falls on the plate: the close-up closes
    d.runFrames(1);
    EXPECT_FALSE(bg->object().activeSelf());

    open(true);
    SceneObject& left = find("MoverArrowLeft");
    EXPECT_TRUE(left.getComponent<Collider2D>()->enabled());
    // Pressed, slid off and released: nothing, and the close-up stays.
    d.press(left.position().xy());
    d.runFrames(1);
    d.moveTo(bg->object().position().xy() + Vec2{28, 12});
    d.runFrames(1);
    d.release();
    d.runSeconds(0.3);
    EXPECT_TRUE(bg->object().activeSelf());
    EXPECT_FALSE(find("MovingIsland").getComponent<IslandMover>()->islandMoving);
    // A release while the lock was only just taken is ignored.
    auto* arrow = left.getComponent<MovingIslandButtons>();
    arrow->PressButtonDown();
    InteractionController::interactionJustStarted = true;
    arrow->PressButtonUp();
    EXPECT_FALSE(arrow->cancelClick);
    d.runSeconds(0.3);
    EXPECT_TRUE(bg->object().activeSelf());
    // A real tap: the close-up goes at once; left leads nowhere from the
    // bottom dock, so Tavi is free again, while up holds her for the ride.
    d.tap(left.position().xy());
    d.runSeconds(0.3);
    EXPECT_FALSE(bg->object().activeSelf());
    EXPECT_FALSE(InteractionController::TaviInteracting);
    find("IslandControllerInteract").getComponent<StoneInteract>()->ActivatePuzzle();
    d.runFrames(2);
    d.tap(find("MoverArrowUp").position().xy());
    d.runSeconds(0.3);
    EXPECT_FALSE(bg->object().activeSelf());
    EXPECT_TRUE(InteractionController::TaviInteracting);
    EXPECT_TRUE(find("MovingIsland").getComponent<IslandMover>()->islandMoving);
}

} // namespace
} // namespace tavi::test
