// The tree stone in the world: it sinks 11 units in 4 s, then is gone and
// frees Tavi; once its puzzle is saved as solved it is gone from the start.

#include "tree_stone_scene.hpp"

#include <optional>
#include <ostream>

namespace tavi {
namespace {

using IC = InteractionController;

// Plays the tree stone's slide and its state on a later visit. The first test opens the overlay,
// starts the slide and samples it around the 4 s mark; the visit cases store a key before
// entering, then see what is still active.
class PuzzleStoneControllerTest : public test::TreeStoneScene {};

TEST_F(PuzzleStoneControllerTest, ItSinksElevenUnitsInFourSecondsThenFreesTavi) {
    enter();
    open();
    stoneController->SlideStoneDown();
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_TRUE(stoneSounds[0]->isPlaying());

    driver.runSeconds(2);
    // Half the time gives half the way, 11 / 2 = 5.5 units. At 2.75 units a second the tolerance
    // allows about 0.07 s.
    EXPECT_NEAR(stone->position().y, kStoneAt.y - 5.5f, 0.2f);
    EXPECT_EQ(stone->position().x, kStoneAt.x);
    EXPECT_TRUE(IC::TaviInteracting);

    // This reaches 3.9 s, just before the end; the next step reaches 4.1 s.
    driver.runSeconds(1.9);
    EXPECT_TRUE(stone->activeSelf());
    EXPECT_TRUE(IC::TaviInteracting);
    driver.runSeconds(0.2);
    EXPECT_FALSE(stone->activeSelf());
    EXPECT_FALSE(IC::TaviInteracting);
}

struct Visit {
    const char* name;
    std::optional<int> stored;
    bool gone;
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

class PuzzleStoneControllerVisitTest : public test::TreeStoneScene, public ::testing::WithParamInterface<Visit> {};

TEST_P(PuzzleStoneControllerVisitTest, ASolvedStoneAndItsTappableAreGoneOnEntering) {
    const Visit& v = GetParam();
    if (v.stored) driver.engine().store().setInt("TreeStonePuzzle", *v.stored);
    enter();
    // Tavi stands close by, so a hidden highlight cannot be put down to distance.
    TaviController::TavisPosition = kStoneAt + Vec3{0, -3, 0};
    driver.runSeconds(1);
    EXPECT_EQ(stone->activeInHierarchy(), !v.gone);
    EXPECT_EQ(highlight->activeInHierarchy(), !v.gone);
    EXPECT_EQ(stone->position(), kStoneAt);
    EXPECT_FALSE(overlay->activeSelf());
}

// Only a stored 1 counts as solved; a 2 leaves the stone standing.
INSTANTIATE_TEST_SUITE_P(Keys, PuzzleStoneControllerVisitTest,
                         ::testing::Values(Visit{"Solved", 1, true}, Visit{"NotSolved", std::nullopt, false},
                                           Visit{"HoldingTwo", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavi
