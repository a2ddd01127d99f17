// The gems as scenes 5 and 8 ship them: the earth rock and the hammer, the
// count of found gems and its letters, the final monument's holes in any
// order, a wrong gem taken out, a drop between two holes, and the solved
// monument after a restart.

#include "island_items_fixture.hpp"
#include "interaction/inventory.hpp"
#include "interaction/inventory_slot.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "puzzles/gems/gem_insert_interact.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/sprite.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <string>
#include <vector>

namespace tavi {
namespace {

// Plays through the gem puzzles of scenes 5 and 8 with real drags and taps, and checks the
// sprites, the bar and the stored keys after each. Progress lives in the key-value store, so tests
// reach a late stage by writing keys before they enter a scene, and the scene then builds itself
// to match. Items are given to enter() as codes, one per slot, but looked up by name afterwards.
constexpr int kHammer = 2;
constexpr int kEarthGem = 13;
// The order matters: gem i has the item code kEarthGem + i and belongs in Hole i, and the tests
// index by both.
const std::vector<std::string> kGems{"EarthGem", "WaterGem", "FireGem", "AirGem", "SpaceGem"};

// Adds lookups by item and object name on top of the base fixture, whose own helpers work with
// slot numbers and objects.
class GemsTest : public test::IslandItemsTest {
protected:
    // The art rasterised coarsely: the tests read no pixels.
    static void SetUpTestSuite() { Assets::setSprites(std::make_unique<SpriteLibrary>(2.0f)); }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    void enter(int scene, const std::vector<int>& items, Vec3 at) { enterScene(scene, items, at); }
    // Gives the first slot with the item, or -1, which the tests use to show that an item is gone.
    int slotHolding(const std::string& item) {
        for (int i = 0; i < Inventory::kSlotCount; ++i)
            if (itemIn(i) == item) return i;
        return -1;
    }
    // Drags the item from its slot and lets it go at a world point.
    void dragTo(const std::string& item, Vec2 to) {
        const int i = slotHolding(item);
        // A failed assertion leaves only this helper, so the test goes on without the drag; it
        // also keeps -1 from being used as a slot.
        ASSERT_GE(i, 0) << item << " is not held";
        // Qualified because the overload here hides the base one, which takes a slot number.
        IslandItemsTest::dragTo(i, to);
    }
    void tapOn(const std::string& name) { IslandItemsTest::tapOn(find(name)); }
    bool pentagonShown(int i) {
        return find("InnerPentagon" + std::to_string(i)).getComponent<SpriteRenderer>()->enabled();
    }
};

TEST_F(GemsTest, TheHammerBreaksTheRockAndStaysThenTheTapTurnsItIntoTheEarthGemInItsSlot) {
    // The hammer is the second code, so it sits in slot 1, the slot where the gem must appear
    // later.
    enter(5, {5, kHammer}, {19, 10, 0});
    EXPECT_EQ(spriteOf("EarthRock"), "EarthRockWhole");
    dragTo("Hammer", find("EarthRock").position().xy() + Vec2{0, 2});
    EXPECT_EQ(store().getInt("EarthRockBroken"), 1);
    // Breaking the rock does not use the hammer up; it leaves the bar only when the gem is taken.
    EXPECT_EQ(slotHolding("Hammer"), 1);
    EXPECT_EQ(spriteOf("EarthRock"), "EarthRockBroken");
    d.runSeconds(1);
    tapOn("EarthRockInteract");
    EXPECT_EQ(slotHolding("EarthGem"), 1);
    EXPECT_EQ(slotHolding("Hammer"), -1);
    EXPECT_EQ(store().getInt("EarthGemPickedUp"), 1);
    EXPECT_EQ(store().getInt("NumOfFoundGems"), 1);
    EXPECT_EQ(spriteOf("EarthRock"), "EarthRockEmpty");
}

TEST_F(GemsTest, ARockLeftBrokenShowsBrokenAtOnceAndAnEmptiedOneHasNoTappable) {
    store().setInt("EarthRockBroken", 1);
    enter(5, {kHammer}, {-2, 9, 0});
    EXPECT_EQ(spriteOf("EarthRock"), "EarthRockBroken");
    store().setInt("EarthGemPickedUp", 1);
    // The same scene is entered again so that it reads the key just set; the first visit was built
    // without it.
    d.engine().enterScene(5);
    d.runFrames(2);
    EXPECT_EQ(spriteOf("EarthRock"), "EarthRockEmpty");
    // Asked of the scene itself, since null is the expected answer.
    EXPECT_EQ(d.scene().find("EarthRockInteract"), nullptr);
}

// The count is the one before the gem is found, so 3 stands for finding the fourth.
struct CountCase {
    int before;
    const char* revealed;  // "" for none
};

class GemCountTest : public GemsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GemCountTest, TheFourthAndFifthGemsRevealTheirLetters) {
    enter(8, {}, {3, 10, 0});
    // Set after the scene is entered and right before the call, so the count starts from exactly
    // this number.
    store().setInt("NumOfFoundGems", GetParam().before);
    PickUpInPuzzle::CountFoundGem();
    EXPECT_EQ(store().getInt("NumOfFoundGems"), GetParam().before + 1);
    const std::string order = store().getText("LetterRevealOrder");
    for (const char* letter : {"Improvement", "Final"}) {
        // Both letters are checked each time, so from 4 to 5 only Final may appear: the fourth
        // gem's letter is not made up for later.
        const bool expected = std::string(GetParam().revealed) == letter;
        EXPECT_EQ(order.find(letter) != std::string::npos, expected) << letter << " in " << order;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GemCountTest,
                         ::testing::Values(CountCase{2, ""}, CountCase{3, "Improvement"}, CountCase{4, "Final"}));

// The parameter is the order in which the holes are filled.
class HoleOrderTest : public GemsTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(HoleOrderTest, TheFiveRightGemsSolveOnTheLastInsertionThenThePentagonsLightOneByOne) {
    enter(8, {13, 14, 15, 16, 17}, {0, 39, 0});
    const std::vector<int>& order = GetParam();
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Checked before every drag, the fifth included, so four right gems are shown not to be
        // enough.
        EXPECT_FALSE(store().hasKey("GemsInsertedCorrectly")) << "after " << k << " gems";
        const std::string hole = "Hole" + std::to_string(order[k]);
        dragTo(kGems[order[k]], find(hole).position().xy());
        EXPECT_EQ(spriteOf(hole), kGems[order[k]]);
    }
    // The last drag waited a second: every pentagon and the light are out.
    EXPECT_EQ(store().getInt("GemsInsertedCorrectly"), 1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pentagonShown(i));
    EXPECT_TRUE(find("FinalLight").activeInHierarchy());
    EXPECT_EQ(slotHolding("EarthGem"), -1);
}

INSTANTIATE_TEST_SUITE_P(Orders, HoleOrderTest,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3, 4}, std::vector<int>{4, 2, 0, 3, 1},
                                           std::vector<int>{3, 1, 4, 0, 2}));

TEST_F(GemsTest, ThePentagonsLightAFifthOfASecondApartEachWithItsSound) {
    // The other four gems are stored as inserted already, so the earth gem is the last one.
    for (int i = 1; i < 5; ++i) store().setText("GemInserted" + kGems[i], kGems[i]);
    enter(8, {kEarthGem}, {0, 39, 0});
    const int slot = slotHolding("EarthGem");
    // Dragged by hand because dragTo() waits a second afterwards, by which time all the pentagons
    // would be lit.
    d.press(find("Slot" + std::to_string(slot)).position().xy());
    d.runFrames(1);
    d.moveTo(find("Hole0").position().xy());
    d.runFrames(2);
    d.release();
    d.runFrames(1);
    EXPECT_EQ(store().getInt("GemsInsertedCorrectly"), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(pentagonShown(i));
        // Slightly over the 0.2 s step. The surplus adds up to 0.05 s over five turns, too little
        // to reach the next pentagon early: after the fourth turn 0.84 s have passed and the fifth
        // lights at 1.0.
        d.runSeconds(0.21);
        EXPECT_TRUE(pentagonShown(i)) << i;
        EXPECT_TRUE(find("InnerPentagon" + std::to_string(i)).getComponent<AudioSource>()->isPlaying()) << i;
        if (i < 4) {
            EXPECT_FALSE(pentagonShown(i + 1));
        }
    }
    // The light follows the last pentagon, so it gets one more frame.
    d.runFrames(1);
    EXPECT_TRUE(find("FinalLight").activeInHierarchy());
}

TEST_F(GemsTest, AWrongGemSitsThereUntilTakenOutAndTheRightOneThenSolves) {
    // Four gems sit in their right holes and the space gem is in the bar, one insertion short of
    // solved.
    for (int i = 0; i < 4; ++i) store().setText("GemInserted" + kGems[i], kGems[i]);
    enter(8, {kEarthGem + 4}, {0, 39, 0});
    // Taken back from its own hole, the fire gem goes into the space gem's.
    tapOn("Hole2Interact");
    EXPECT_GE(slotHolding("FireGem"), 0);
    EXPECT_FALSE(store().hasKey("GemInsertedFireGem"));
    dragTo("FireGem", find("Hole4").position().xy());
    // The key names the gem the hole is meant for and the value the gem that is in it, so a wrong
    // gem shows as a mismatch.
    EXPECT_EQ(store().getText("GemInsertedSpaceGem"), "FireGem");
    EXPECT_FALSE(store().hasKey("GemsInsertedCorrectly"));
    d.runSeconds(1);
    tapOn("Hole4Interact");
    // Taking the gem out removes the key altogether, leaving the hole ready for another.
    EXPECT_FALSE(store().hasKey("GemInsertedSpaceGem"));
    EXPECT_EQ(spriteOf("Hole4"), "");
    dragTo("FireGem", find("Hole2").position().xy());
    // Only this last drag makes all five pairs match.
    dragTo("SpaceGem", find("Hole4").position().xy());
    EXPECT_EQ(store().getInt("GemsInsertedCorrectly"), 1);
}

TEST_F(GemsTest, AGemLetGoBetweenTwoHolesGoesIntoTheNearerOneOnly) {
    enter(8, {kEarthGem}, {0, 39, 0});
    const Vec2 a = find("Hole0").position().xy();
    const Vec2 b = find("Hole1").position().xy();
    // 0.4 of the way from Hole0 to Hole1, near enough to both to test the choice but closer to the
    // first.
    dragTo("EarthGem", a + (b - a) * 0.4f);
    EXPECT_EQ(spriteOf("Hole0"), "EarthGem");
    EXPECT_EQ(spriteOf("Hole1"), "");
    // Hole1 is the water gem's, so its key would exist if the drop had reached both holes.
    EXPECT_FALSE(store().hasKey("GemInsertedWaterGem"));
}

TEST_F(GemsTest, SolvedBeforeTheMonumentStandsStillAndLitWithItsGemsFixedAndSilent) {
    store().setInt("GemsInsertedCorrectly", 1);
    // The gems are stored along with the solved flag because each hole shows its gem from its own
    // key.
    for (const std::string& g : kGems) store().setText("GemInserted" + g, g);
    enter(8, {}, {0, 39, 0});
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pentagonShown(i));
        // The sounds belong to the moment of solving and must not play again on a later visit.
        EXPECT_FALSE(find("InnerPentagon" + std::to_string(i)).getComponent<AudioSource>()->isPlaying());
        EXPECT_EQ(spriteOf("Hole" + std::to_string(i)), kGems[i]);
        // Without their tappables the gems cannot be taken out again.
        EXPECT_EQ(d.scene().find("Hole" + std::to_string(i) + "Interact"), nullptr);
    }
    EXPECT_TRUE(find("FinalLight").activeInHierarchy());
    d.runSeconds(2);
    // After 2 s any turning would have moved the angle away from 0.
    EXPECT_EQ(find("FinalMonument").localEulerAngles().z, 0);
}

TEST_F(GemsTest, AFakeMonumentTakesAGemAndGivesItBackButCompletesNothing) {
    enter(8, {kEarthGem}, {-24, 31, 0});
    dragTo("EarthGem", find("FakeMonumentWestHole1").position().xy());
    // This hole stores its gem under a number, not a gem's name, so it cannot be mistaken for a
    // hole of the final monument.
    EXPECT_EQ(store().getText("GemInserted11"), "EarthGem");
    EXPECT_EQ(slotHolding("EarthGem"), -1);
    tapOn("FakeMonumentWestHole1Interact");
    EXPECT_GE(slotHolding("EarthGem"), 0);
    EXPECT_FALSE(store().hasKey("GemInserted11"));
    // A gem put in and taken out here leaves no trace in the progress of the real monument.
    EXPECT_FALSE(store().hasKey("GemsInsertedCorrectly"));
}

} // namespace
} // namespace tavi
