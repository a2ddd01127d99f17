// One dot of the tree stone: a tap's flip, its sound, and its number.

#include "test_name.hpp"
#include "tree_stone_scene.hpp"

#include <optional>
#include <ostream>

namespace tavi {
namespace {

// Checks a dot's flip by comparing the picture it shows with its white and black ones, inside the
// whole tree stone scene. The number of a dot is tested apart from that, on bare objects that have
// just a name.
class StonePuzzleDotTest : public test::TreeStoneScene {};

TEST_F(StonePuzzleDotTest, ChangeDotFlipsBetweenTheTwoPicturesWithItsSound) {
    enter();
    open();
    StonePuzzleDot& d = dot(5);
    ASSERT_FALSE(d.HasWhiteDot());
    d.ChangeDot();
    EXPECT_TRUE(d.HasWhiteDot());
    EXPECT_EQ(d.dotRenderer->sprite, d.whiteDot);
    EXPECT_TRUE(dotSound(5).isPlaying());
    d.ChangeDot();
    EXPECT_FALSE(d.HasWhiteDot());
    EXPECT_EQ(d.dotRenderer->sprite, d.blackDot);
}

TEST_F(StonePuzzleDotTest, ADotShowingNeitherPictureTurnsBlack) {
    enter();
    open();
    // A picture that is neither of the two. ChangeDot() turns white from black alone; anything
    // else goes to black.
    dot(2).dotRenderer->sprite = test::sizedSprite(1, 1);
    EXPECT_FALSE(dot(2).HasWhiteDot());
    dot(2).ChangeDot();
    EXPECT_EQ(dot(2).dotRenderer->sprite, dot(2).blackDot);
}

struct DotName {
    const char* name;
    std::optional<int> number;
};

void PrintTo(const DotName& d, std::ostream* os) { *os << '"' << d.name << '"'; }

class StonePuzzleDotNumberTest : public ::testing::TestWithParam<DotName> {};

TEST_P(StonePuzzleDotNumberTest, TheDigitAfterDotIsItsNumber) {
    Scene scene(0);
    EXPECT_EQ(StonePuzzleDot::NumberOf(scene.createObject(GetParam().name)), GetParam().number);
}

// The name must start with "Dot" followed directly by a digit, and just that one digit counts:
// "Dot42" gives 4. Any other name gives no number, not 0.
INSTANTIATE_TEST_SUITE_P(Names, StonePuzzleDotNumberTest,
                         ::testing::Values(DotName{"Dot0", 0}, DotName{"Dot7", 7}, DotName{"Dot9", 9},
                                           DotName{"Dot42", 4}, DotName{"Dot", std::nullopt},
                                           DotName{"Dotty", std::nullopt}, DotName{"Spot4", std::nullopt},
                                           DotName{"", std::nullopt}),
                         [](const auto& info) { return test::caseName(info.param.name); });

} // namespace
} // namespace tavi
