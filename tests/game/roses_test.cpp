// The garden's roses as scene 7 ships them: where the bucket fills, what a
// watering does to the bucket, when a rose can be picked, and the vases'
// rule, its save and what is left once it is solved.

#include "island_items_fixture.hpp"
#include "interaction/inventory.hpp"
#include "interaction/inventory_slot.hpp"
#include "puzzles/roses/bucket_fill.hpp"
#include "puzzles/roses/flower_vessel.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/sprite.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavi {
namespace {

// Plays the rose puzzle in the garden, scene 7, from the bucket to the glyphs. Each test enters
// with chosen items and sometimes a prepared store, drags or taps, then reads slot names, sprites
// and saved keys. These constants are the item numbers given to enter, which fills the slots from
// 0 upwards, so the slot in dragTo follows from the order of that list. Store values go in through
// the callback, ahead of the scene, because piles and vases take their first look from them.
constexpr int kBucketEmpty = 5;
constexpr int kBucketFull = 6;
constexpr int kRoseA = 7;
constexpr int kRoseB = 8;
constexpr int kRoseC = 9;

class RosesTest : public test::IslandItemsTest {
protected:
    // Enters the garden with these items in slots 0, 1, ... and Tavi at `at`.
    void enter(std::vector<int> items, Vec3 at, const std::function<void(Engine&)>& before = {}) {
        enterScene(7, items, at, before);
    }
};

struct Release {
    const char* name;
    Vec2 at;
    const char* bucket;
};

void PrintTo(const Release& r, std::ostream* os) { *os << r.name; }

class BucketReleaseTest : public RosesTest, public ::testing::WithParamInterface<Release> {};

TEST_P(BucketReleaseTest, FillsOnlyOverOpenWater) {
    enter({kBucketEmpty}, {8, 14, 0});
    dragTo(0, GetParam().at);
    // The same slot is read after the drag, so a filled bucket must take the place of the empty
    // one.
    EXPECT_EQ(itemIn(0), GetParam().bucket);
}

INSTANTIATE_TEST_SUITE_P(Places, BucketReleaseTest,
                         ::testing::Values(Release{"PondMiddle", {14, 15}, "BucketFull"},
                                           // The pond's water lies beneath this cell's grass.
                                           Release{"GrassyRim", {13.5f, 17.4f}, "BucketEmpty"},
                                           Release{"Lawn", {4, 18}, "BucketEmpty"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosesTest, TheWaterTestKnowsTheRimFromTheOpenWater) {
    enter({}, {8, 14, 0});
    // Asks the water test directly, without a drag, at the pond and rim points used by the release
    // cases. The last point lies far from the pond and must simply give false.
    EXPECT_TRUE(BucketFill::AboveWater({14, 15, 0}));
    EXPECT_FALSE(BucketFill::AboveWater({13.5f, 17.4f, 0}));
    EXPECT_FALSE(BucketFill::AboveWater({-60, 0, 0}));
}

struct Watering {
    const char* name;
    int wateredBefore;
    // Names in slot order with the empty slots left out.
    std::vector<std::string> itemsAfter;
};

void PrintTo(const Watering& w, std::ostream* os) { *os << w.name; }

class WateringTest : public RosesTest, public ::testing::WithParamInterface<Watering> {};

TEST_P(WateringTest, TheFullBucketTurnsEmptyUntilTheThirdWateringUsesItUp) {
    // The rose takes slot 0 and the bucket slot 1, hence the drag from slot 1. The rose has to
    // survive in every case, which shows that only the bucket is changed or used up.
    enter({kRoseA, kBucketFull}, {-14, 21, 0},
          [](Engine& e) { e.store().setInt("NumberOfWateredFlowers", GetParam().wateredBefore); });
    dragTo(1, find("Pile1").position().xy());
    EXPECT_EQ(store().getInt("Pile1Watered"), 1);
    // The third case starts at 2 and reaches 3, the count at which the bucket goes instead of
    // turning empty.
    EXPECT_EQ(store().getInt("NumberOfWateredFlowers"), GetParam().wateredBefore + 1);
    std::vector<std::string> items;
    for (int i = 0; i < 8; ++i)
        if (!itemIn(i).empty()) items.push_back(itemIn(i));
    EXPECT_EQ(items, GetParam().itemsAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, WateringTest,
                         ::testing::Values(Watering{"First", 0, {"InventoryRoseA", "BucketEmpty"}},
                                           Watering{"Second", 1, {"InventoryRoseA", "BucketEmpty"}},
                                           Watering{"Third", 2, {"InventoryRoseA"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosesTest, TheEmptyBucketWatersNothing) {
    enter({kBucketEmpty}, {-3, 27, 0});
    dragTo(0, find("Pile1").position().xy());
    // Asks for the key itself, since a stored 0 would also mean that something had been written.
    EXPECT_FALSE(store().hasKey("Pile1Watered"));
    EXPECT_EQ(itemIn(0), "BucketEmpty");
    EXPECT_EQ(spriteOf("Pile1"), "");
}

TEST_F(RosesTest, ARoseIsPickedOnlyOnceItHasBloomed) {
    enter({kBucketFull}, {-3, 27, 0});
    dragTo(0, find("Pile1").position().xy());
    // Growing: the tappable shows, but a stem is not a rose.
    ASSERT_NE(spriteOf("Pile1"), "PileRoseB");
    // This is still inside the growing time, so the tap must neither give a rose nor save a pick.
    d.runSeconds(0.2);
    tapOn(*find("Pile1").findChild("FlowerInteract"));
    // Slot 1 is the one to watch, as the bucket, now empty, still holds slot 0.
    EXPECT_EQ(itemIn(1), "");
    EXPECT_FALSE(store().hasKey("Pile1PickedUp"));

    // By now 2.2 s have passed since the watering, enough for the bloom. The sprite is checked
    // before the tap, as a pick would prove nothing without it.
    d.runSeconds(2);
    ASSERT_EQ(spriteOf("Pile1"), "PileRoseB");
    tapOn(*find("Pile1").findChild("FlowerInteract"));
    EXPECT_EQ(itemIn(1), "InventoryRoseB");
    EXPECT_EQ(store().getInt("Pile1PickedUp"), 1);
    // In the frame of the pick the renderer may still be found though already marked as destroyed,
    // so either state counts as gone.
    EXPECT_FALSE(find("Pile1").getComponent<SpriteRenderer>() &&
                 !find("Pile1").getComponent<SpriteRenderer>()->destroyed());
}

TEST_F(RosesTest, AWateredPileShowsItsRoseOnTheNextVisitAndAPickedOneOnlyEarth) {
    // Three piles in three states: Pile0 watered, Pile1 watered and picked, Pile2 untouched.
    enter({}, {-3, 27, 0}, [](Engine& e) {
        e.store().setInt("Pile0Watered", 1);
        e.store().setInt("Pile1Watered", 1);
        e.store().setInt("Pile1PickedUp", 1);
    });
    EXPECT_EQ(spriteOf("Pile0"), "PileRoseA");
    // Here the renderer must be missing altogether, unlike in the frame of the pick, when a
    // destroyed one will do.
    EXPECT_EQ(find("Pile1").getComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(spriteOf("Pile2"), "");
}

TEST_F(RosesTest, AWrongRoseIsTakenAndShownAndATapGivesItBack) {
    enter({kRoseB}, {-11, 40, 0});
    dragTo(0, find("VaseA").position().xy() + Vec2{0, 1});
    EXPECT_EQ(itemIn(0), "");
    EXPECT_EQ(spriteOf("VaseA"), "VaseRoseB");
    // The save holds the item's name, not the sprite's, so that the same rose can be handed back
    // later.
    EXPECT_EQ(store().getText("VaseA"), "InventoryRoseB");
    EXPECT_FALSE(FlowerVessel::correctRoses.get().at("VaseA"));

    d.runSeconds(1);
    tapOn(find("VaseAInteract"));
    EXPECT_EQ(itemIn(0), "InventoryRoseB");
    EXPECT_EQ(spriteOf("VaseA"), "VaseEmpty");
    // Taking the rose back removes the key; the vase does not keep a blank entry.
    EXPECT_FALSE(store().hasKey("VaseA"));
}

struct StoredVase {
    const char* name;
    // Names an inventory item, while the field after it names the vase's sprite: InventoryRoseC is
    // shown as VaseRoseC.
    const char* stored;
    const char* shown;
    bool correct;
};

void PrintTo(const StoredVase& s, std::ostream* os) { *os << s.name; }

class StoredVaseTest : public RosesTest, public ::testing::WithParamInterface<StoredVase> {};

TEST_P(StoredVaseTest, AVaseShowsTheRoseItsKeyHolds) {
    enter({}, {-11, 40, 0}, [](Engine& e) { e.store().setText("VaseA", GetParam().stored); });
    EXPECT_EQ(spriteOf("VaseA"), GetParam().shown);
    // A rose is right only in the vase with its own letter, so VaseA shows RoseC but does not
    // count it.
    EXPECT_EQ(FlowerVessel::correctRoses.get().at("VaseA"), GetParam().correct);
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredVaseTest,
                         ::testing::Values(StoredVase{"ItsOwnRose", "InventoryRoseA", "VaseRoseA", true},
                                           StoredVase{"AnotherRose", "InventoryRoseC", "VaseRoseC", false},
                                           // A damaged save leaves the vase empty, ready for a rose.
                                           StoredVase{"NoRose", "Pebble", "VaseEmpty", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RosesTest, TheLastRightRoseSolvesItTheTappablesGoAndTheGlyphsFadeInOneAfterAnother) {
    // Two vases are filled from the save, which leaves VaseC as the only one to complete.
    enter({kRoseC}, {8, 40, 0}, [](Engine& e) {
        e.store().setText("VaseA", "InventoryRoseA");
        e.store().setText("VaseB", "InventoryRoseB");
    });
    // Two right roses must not solve the puzzle on loading; otherwise the drag below would prove
    // nothing.
    EXPECT_FALSE(store().hasKey("RosePuzzle"));
    dragTo(0, find("VaseC").position().xy() + Vec2{0, 1});
    EXPECT_EQ(store().getInt("RosePuzzle"), 1);
    // Looks in the scene directly because a null result is wanted here; the fixture's find gives a
    // reference and cannot report absence.
    EXPECT_EQ(d.scene().find("VaseAInteract"), nullptr);
    EXPECT_EQ(d.scene().find("VaseCInteract"), nullptr);
    EXPECT_EQ(spriteOf("VaseC"), "VaseRoseC");
    auto alpha = [&](int i) { return find("GraveGlyph" + std::to_string(i)).getComponent<SpriteRenderer>()->color.a; };
    d.runSeconds(2.5);
    // The strict order holds only while the later glyphs are still fading. If the fade's times
    // change, this moment has to be chosen anew; 6 s later all five must be opaque.
    EXPECT_GT(alpha(0), alpha(2));
    EXPECT_GT(alpha(2), alpha(4));
    d.runSeconds(6);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(alpha(i), 1) << i;
    EXPECT_EQ(spriteOf("VaseA"), "VaseRoseA");
}

TEST_F(RosesTest, SolvedTheVasesHoldTheirOwnRosesAndTheGlyphsShowFromTheStart) {
    // Only the solved key is stored and no vase has one, so the roses shown must follow from
    // RosePuzzle alone.
    enter({}, {0, 40, 0}, [](Engine& e) { e.store().setInt("RosePuzzle", 1); });
    for (const char* letter : {"A", "B", "C"}) {
        EXPECT_EQ(spriteOf(std::string("Vase") + letter), std::string("VaseRose") + letter);
        EXPECT_EQ(d.scene().find(std::string("Vase") + letter + "Interact"), nullptr) << letter;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(find("GraveGlyph" + std::to_string(i)).getComponent<SpriteRenderer>()->color.a, 1) << i;
}

} // namespace
} // namespace tavi
