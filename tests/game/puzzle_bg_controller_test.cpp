// The tree stone's close-up: taps on dots flip them, taps on the face
// between them do nothing, a tap on the background closes it, and exactly
// the dots 1, 2, 4, 6 and 7 white solve it.

#include "tree_stone_scene.hpp"

#include "progress/game_progress_record.hpp"


#include <ostream>
#include <vector>

namespace tavi {
namespace {

using IC = InteractionController;

// Plays the close-up through real taps on a scene built by the shared fixture, then reads the
// dots, the solved flag, the overlay and the interaction lock. A tap flips its dot at once, but
// the pattern is compared on a later frame, so tests run one frame before they expect a solution.
// Once solved, the puzzle stops taking taps, closes by itself and hands over to the sinking stone.
// The final test repeats the solution on the shipped prefab.
class PuzzleBGControllerTest : public test::TreeStoneScene {};

TEST_F(PuzzleBGControllerTest, ATapFlipsADotWithBothSoundsAndTheCheckWaitsForTheNextFrame) {
    enter();
    open();
    // Four of the five dots are made white beforehand, so the single tap on dot 7 completes the
    // pattern.
    showWhite({1, 2, 4, 6});

    tapDot(7);
    EXPECT_TRUE(dot(7).HasWhiteDot());
    EXPECT_TRUE(overlaySound->isPlaying());
    EXPECT_TRUE(dotSound(7).isPlaying());
    // A neighbour stays silent, so the sound comes from the tapped dot and not from all of them.
    EXPECT_FALSE(dotSound(6).isPlaying());
    EXPECT_FALSE(puzzle->puzzleCorrect);

    driver.runFrames(1);
    EXPECT_TRUE(puzzle->puzzleCorrect);
}

TEST_F(PuzzleBGControllerTest, TheFaceBetweenDotsKeepsItOpenTheBackgroundClosesItAndTheDotsStay) {
    enter();
    open();
    tapDot(0);
    // The second tap turns dot 0 black again, which leaves dot 3 as the only white one.
    tapDot(0);
    tapDot(3);
    EXPECT_FALSE(dot(0).HasWhiteDot());
    EXPECT_TRUE(dot(3).HasWhiteDot());

    // The midpoint between dots 0 and 1 lies on the face but on neither dot.
    driver.tap((at(0) + at(1)) * 0.5f);
    EXPECT_TRUE(overlay->activeSelf());
    for (int n = 0; n < kDots; ++n) EXPECT_EQ(dot(n).HasWhiteDot(), n == 3) << n;

    driver.tap(background());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(IC::TaviInteracting);

    // Closing only hides the overlay, so the pattern must still be there on reopening.
    open();
    EXPECT_TRUE(dot(3).HasWhiteDot());
    EXPECT_FALSE(puzzle->puzzleCorrect);
}

// The pointer is over dot 4 when the overlay appears during the release. If that release counted
// for the close-up it would flip the dot, or close the overlay again.
TEST_F(PuzzleBGControllerTest, TheTapThatOpensItTouchesNoDot) {
    enter();
    // Opened during the release frame, as the stone's tappable does it.
    driver.press(at(4));
    driver.runFrames(1);
    driver.release();
    IC::SetTaviInteractingTrue(false, false);
    overlay->setActive(true);
    driver.runFrames(2);
    EXPECT_FALSE(dot(4).HasWhiteDot());
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(PuzzleBGControllerTest, SolvedItIgnoresTapsThenClosesAndSinksTheStone) {
    enter();
    open();
    for (int n : {1, 2, 4, 6, 7}) tapDot(n);
    driver.runFrames(1);
    ASSERT_TRUE(puzzle->puzzleCorrect);

    // Dot 0 is not part of the answer, so flipping it now would spoil the solved pattern during
    // the wait before closing. A tap on the background may not cut that wait short either.
    tapDot(0);
    EXPECT_FALSE(dot(0).HasWhiteDot());
    EXPECT_TRUE(overlay->activeSelf());
    driver.tap(background());
    EXPECT_TRUE(overlay->activeSelf());

    driver.runSeconds(0.7);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(GameProgressRecord::PuzzleCompleted("TreeStonePuzzle"));
    EXPECT_TRUE(driver.engine().store().getInt("TreeStonePuzzle") == 1);
    EXPECT_FALSE(highlight->activeSelf());
    for (const AudioSource* s : stoneSounds) EXPECT_TRUE(s->isPlaying());
    // The lock stays until the stone is down.
    driver.runFrames(1);
    // Closing by a background tap clears the lock, but closing after a solution keeps it, so Tavi
    // is not free while the stone is still sinking.
    EXPECT_TRUE(IC::TaviInteracting);
    EXPECT_TRUE(stone->activeSelf());
}

// The dots are tapped in the order listed, once each. A number listed twice would turn its dot
// black again.
struct Pattern {
    const char* name;
    std::vector<int> white;
    bool solved;
};

// Found by GoogleTest through the type's namespace. Without it a failure would print the struct's
// raw bytes.
void PrintTo(const Pattern& p, std::ostream* os) { *os << p.name; }

class PuzzleBGControllerPatternTest : public test::TreeStoneScene, public ::testing::WithParamInterface<Pattern> {};

// The extra dot is turned first: the five alone would solve it at once.
TEST_P(PuzzleBGControllerPatternTest, ExactlyTheFiveDotsWhiteSolveIt) {
    enter();
    open();
    for (int n : GetParam().white) tapDot(n);
    driver.runFrames(1);
    // AllDotsCorrect compares the dots when called, while puzzleCorrect is set by the frame's own
    // check, so both are tested.
    EXPECT_EQ(puzzle->AllDotsCorrect(), GetParam().solved);
    EXPECT_EQ(puzzle->puzzleCorrect, GetParam().solved);
}

// The order matters where extra dots are involved: AllWhite starts with 0, so the five of the
// answer are never the only white ones on the way.
INSTANTIATE_TEST_SUITE_P(
    Dots, PuzzleBGControllerPatternTest,
    ::testing::Values(Pattern{"TheAnswer", {1, 2, 4, 6, 7}, true}, Pattern{"InAnyOrder", {7, 6, 4, 2, 1}, true},
                      Pattern{"AllBlack", {}, false}, Pattern{"OneMissing", {1, 2, 4, 6}, false},
                      Pattern{"ExtraDot0", {0, 1, 2, 4, 6, 7}, false}, Pattern{"ExtraDot8", {8, 1, 2, 4, 6, 7}, false},
                      Pattern{"AllWhite", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The close-up as the game ships it: its dots start black, they are the
// face's only children, and the bark's pattern solves it.
TEST(TreeStonePrefabPuzzleTest, TheShippedDotsStartBlackAndTheBarkPatternSolvesThem) {
    HeadlessDriver driver;
    test::enterShippedTreeStone(driver, {-50, 82});
    ASSERT_NE(driver.engine().activeScene(), nullptr) << "the prefabs did not load";
    driver.runFrames(1);
    SceneObject& overlay = *driver.scene().find("StonePuzzleBG");
    auto& puzzle = *overlay.getComponent<PuzzleBGController>();
    // Checks that the prefab's references point to objects in this scene, before the later steps
    // rely on them.
    ASSERT_EQ(puzzle.stonePuzzle, driver.scene().find("TreeStone"));
    ASSERT_NE(puzzle.stoneLarge, nullptr);
    EXPECT_EQ(puzzle.stoneLarge->name(), "StonePuzzle");

    IC::SetTaviInteractingTrue(false, false);
    overlay.setActive(true);
    driver.runFrames(2);
    EXPECT_FALSE(puzzle.AllDotsCorrect());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < puzzle.stoneLarge->childCount(); ++i) {
        const SceneObject& o = puzzle.stoneLarge->child(i);
        names.push_back(o.name());
        ASSERT_NE(o.getComponent<StonePuzzleDot>(), nullptr) << o.name();
        EXPECT_FALSE(o.getComponent<StonePuzzleDot>()->HasWhiteDot()) << o.name();
    }
    // Comparing the whole list catches an additional child, a missing dot and a changed order
    // alike.
    EXPECT_EQ(names, (std::vector<std::string>{"Dot0", "Dot1", "Dot2", "Dot3", "Dot4", "Dot5", "Dot6", "Dot7", "Dot8"}));

    // Dots are found by name and tapped where the prefab puts them, so a dot placed out of reach
    // or under another would fail here.
    for (const char* name : {"Dot1", "Dot2", "Dot4", "Dot6", "Dot7"})
        driver.tap(driver.scene().find(name)->position().xy());
    driver.runFrames(1);
    EXPECT_TRUE(puzzle.puzzleCorrect);
}

} // namespace
} // namespace tavi
