// The bar: giving, replacing and removing items, sliding with the lock, the
// queries targets use during a drag, and the bar the game ships.

#include "inventory_fixture.hpp"

#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavi::test {
namespace {

using IC = InteractionController;

// Long enough for any slide to end.
constexpr double kSlideSeconds = 1.2;

// Tests the bar as a whole: codes are stored, the scene is entered, items are given, swapped or
// taken through Inventory, and then slots, store, sound and bar height are compared. Two kinds of
// key matter, InventoryItem with a slot number for what a slot holds now, and ItemWasInInventory
// with an item code for what was ever given. Slides take time, so the height is read after
// kSlideSeconds unless the test is about the way there. Drag tests add a target component that
// queries the bar from its own update.
class InventoryBarTest : public InventoryTest {
protected:
    // Waits out the slide after giving, so that the caller reads the bar's height at rest.
    void give(int code, bool placeAgain = false) {
        rig.inventory->PlaceItemToInventory(code, placeAgain);
        driver.runSeconds(kSlideSeconds);
    }
};

// The first three fields set the scene, placed is the outcome. alreadyHeld puts the hammer in slot
// 0, heldBefore writes only the record that it was once given, and placeAgain is passed on to the
// call.
struct PlaceCase {
    const char* name;
    bool alreadyHeld;
    bool heldBefore;
    bool placeAgain;
    bool placed;
};

class InventoryPlaceTest : public InventoryBarTest,
                           public ::testing::WithParamInterface<PlaceCase> {};

// An item lying in a slot is never given twice, even with placeAgain; one that was given earlier
// and has since left the bar comes back only with placeAgain.
TEST_P(InventoryPlaceTest, GivesAnItemOnlyWhenItIsNewOrAskedForAgain) {
    const PlaceCase& c = GetParam();
    if (c.alreadyHeld) store().setInt("InventoryItem0", kHammer);
    if (c.heldBefore) store().setInt("ItemWasInInventory2", 1);
    enter();
    // Serves both as the number of items held and as the index of the first free slot. With the
    // hammer already in slot 0, a second one would show up in slot 1, which must stay at -1.
    const int held = c.alreadyHeld ? 1 : 0;

    rig.inventory->PlaceItemToInventory(kHammer, c.placeAgain);
    // The sound plays even when nothing is placed.
    EXPECT_TRUE(rig.sound->isPlaying());
    EXPECT_EQ(rig.slot(held).currSpriteNum, c.placed ? kHammer : -1);
    // Restoring a slot does not write the record: in AlreadyInASlot it still reads 0.
    EXPECT_EQ(store().getInt("ItemWasInInventory2"), c.placed || c.heldBefore ? 1 : 0);
    // The bar is asked up in every case; it rises when it holds something.
    driver.runSeconds(kSlideSeconds);
    // HeldBefore gives 0 + 0, so the bar stays down although it was asked up; New gives 0 + 1 and
    // it rises.
    EXPECT_FLOAT_EQ(rig.barY(), held + c.placed > 0 ? kUpY : kDownY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryPlaceTest,
    ::testing::Values(PlaceCase{"New", false, false, false, true},
                      PlaceCase{"AlreadyInASlot", true, false, false, false},
                      PlaceCase{"AlreadyInASlotAskedAgain", true, false, true, false},
                      PlaceCase{"HeldBefore", false, true, false, false},
                      PlaceCase{"HeldBeforeAskedAgain", false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryBarTest, ItemsGoToTheFirstFreeSlot) {
    store().setInt("InventoryItem0", kSpider);
    store().setInt("InventoryItem2", kRecording);
    enter();
    EXPECT_EQ(rig.inventory->GetFirstEmptySlot(), 1);
    rig.inventory->PlaceItemToInventory("EarthGem");
    rig.inventory->PlaceItemToInventory(kSeed, false);
    // Slots 0 and 2 were taken, so the gem fills the gap at 1 and the seed goes on to 3, not to
    // the end of a packed list.
    EXPECT_EQ(rig.codes(),
              (std::vector<int>{kSpider, kEarthGem, kRecording, kSeed, -1, -1, -1, -1}));
    EXPECT_TRUE(rig.inventory->ItemIsInInventory("Seed"));
    EXPECT_FALSE(rig.inventory->ItemIsInInventory(kHammer));
}

TEST_F(InventoryBarTest, ReplacingTheEmptyBucketKeepsItsSlot) {
    store().setInt("InventoryItem0", kSpider);
    store().setInt("InventoryItem1", kBucketEmpty);
    enter();
    rig.inventory->ReplaceItemInInventory("BucketEmpty", kBucketFull);
    EXPECT_EQ(rig.codes()[1], kBucketFull);
    EXPECT_EQ(rig.slot(1).GetSlotSpriteName(), "BucketFull");
    EXPECT_EQ(store().getInt("InventoryItem1"), kBucketFull);
    // A swap leaves no record for the new item, so a later PlaceItemToInventory is not refused
    // because of it.
    EXPECT_FALSE(store().hasKey("ItemWasInInventory6"));
    EXPECT_TRUE(rig.sound->isPlaying());

    // Back by name; a slot holding nothing of the kind changes nothing.
    rig.inventory->ReplaceItemInInventory("BucketFull", "BucketEmpty");
    // No slot holds a hammer, so the seed must not slip into a free slot instead.
    rig.inventory->ReplaceItemInInventory("Hammer", kSeed);
    EXPECT_EQ(rig.codes(), (std::vector<int>{kSpider, kBucketEmpty, -1, -1, -1, -1, -1, -1}));
}

TEST_F(InventoryBarTest, RemovingTheLastItemSlidesTheBarDown) {
    store().setInt("InventoryItem0", kSpider);
    store().setInt("InventoryItem5", kHammer);
    enter();
    // The spider is still in slot 0, so the bar has no reason to move.
    rig.inventory->RemoveItemFromInventory("Hammer");
    driver.runSeconds(kSlideSeconds);
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);
    EXPECT_FALSE(rig.sound->isPlaying());

    rig.inventory->RemoveItemFromInventory("Spider");
    // The flag changes with the call itself, before the slide has moved the bar.
    EXPECT_FALSE(rig.inventory->inventoryVisible);
    driver.runSeconds(kSlideSeconds);
    EXPECT_FLOAT_EQ(rig.barY(), kDownY);
    EXPECT_TRUE(rig.inventory->IsInventoryEmpty());
}

TEST_F(InventoryBarTest, AnItemGivenUnderTheLockWaitsForItsReleaseToRise) {
    enter();
    // The lock is taken before the item is given; the bar then stays down for a whole slide's
    // time.
    IC::SetTaviInteractingTrue(false, false);
    give(kRecording);
    EXPECT_FLOAT_EQ(rig.barY(), kDownY);

    // No new request follows: the release alone must be enough for the bar to rise.
    IC::SetTaviInteractingFalse();
    driver.runSeconds(kSlideSeconds);
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);
}

TEST_F(InventoryBarTest, ARestoredBarStartsUpWithoutSliding) {
    store().setInt("InventoryItem0", kHammer);
    store().setInt("InventoryItem3", kEarthGem);
    captureLog();
    enter();
    EXPECT_EQ(rig.codes(), (std::vector<int>{kHammer, -1, -1, kEarthGem, -1, -1, -1, -1}));
    EXPECT_TRUE(rig.inventory->inventoryVisible);
    // Checked on each of 30 frames, half a second, so that a slide starting after its delay would
    // be caught as well.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FLOAT_EQ(rig.barY(), kUpY);
        driver.runFrames(1);
    }
    EXPECT_TRUE(logged("INVENTORY NOT EMPTY"));
}

TEST_F(InventoryBarTest, AnEmptyBarStartsDownBelowWhereverTheCameraIs) {
    // Builds the scene itself in order to place the camera away from the origin.
    driver.engine().registerScene(1, [this](Scene& s) {
        rig = InventoryRig::add(s, {30, 50, -10});
    });
    driver.engine().enterScene(1);
    driver.runFrames(1);
    // The heights are offsets from the camera: with it at y = 50 the bar rests at 50 + kDownY and
    // its raised position is 50 + kUpY. The camera's x is followed too, but the bar lies at z = 0.
    EXPECT_EQ(rig.inventory->object().position(), (Vec3{30, 50 + kDownY, 0}));
    EXPECT_FLOAT_EQ(rig.inventory->inventoryUpPos, 50 + kUpY);
    EXPECT_FALSE(rig.inventory->inventoryVisible);
}

TEST_F(InventoryBarTest, SlidesStartedCloseTogetherNeverLeaveTheBarAdrift) {
    store().setInt("InventoryItem0", kHammer);
    enter();
    // Down and up again within the delay of a slide, then down mid-way.
    for (int i = 0; i < 3; ++i) {
        rig.inventory->SlideInventoryDown();
        driver.runFrames(1);
        rig.inventory->SlideInventoryUp();
        driver.runFrames(1);
    }
    // Six requests went out within six frames, a tenth of a second. The last one was up, so the
    // bar must end exactly there.
    driver.runSeconds(kSlideSeconds);
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);

    rig.inventory->SlideInventoryDown();
    // Stops the bar part of the way down. A slide that added a fixed distance to wherever the bar
    // was would now carry it past kUpY.
    driver.runSeconds(0.3);
    rig.inventory->SlideInventoryUp();
    driver.runSeconds(kSlideSeconds);
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);
}

TEST_F(InventoryBarTest, NothingDraggedAnswersFarAwayAndNone) {
    enter();
    // With nothing dragged the position is a far-off point and not an error, so a target that
    // merely measures distance finds nothing near it.
    EXPECT_EQ(rig.inventory->GetDraggedItemPosition(), (Vec3{10000, 10000, 10000}));
    EXPECT_EQ(rig.inventory->GetDraggedItemName(), std::nullopt);
    EXPECT_FALSE(rig.inventory->IsUserDraggingObject());
    // The last name is a plain string, empty before the first drag, whereas the current name is an
    // optional.
    EXPECT_EQ(rig.inventory->GetLastDraggedItemName(), "");
}

// What a target sees on each frame, read in its per-frame step as the drop
// contract has it; it takes the item on the release frame if asked to.
class ContractTarget : public Component {
public:
    // Set by the test after the scene is entered, and needed from the first release on.
    Inventory* inventory = nullptr;
    bool consume = false;
    bool releasedSeen = false;
    bool draggedOnRelease = false;
    Vec3 positionOnRelease;

protected:
    void update() override {
        if (!Input::getMouseButtonUp(0)) return;
        releasedSeen = true;
        // Asks for two items as a target accepting either would; in these tests the seed is the
        // one that matches.
        draggedOnRelease =
            inventory->IsUserDraggingSprite("WaterGem") || inventory->IsUserDraggingSprite("Seed");
        // Name and position are read before the item is taken, because afterwards the slot has no
        // name to give.
        positionOnRelease = inventory->GetDraggedItemPosition();
        // Dereferencing the name needs a drag whose item is still in its slot, which holds here
        // because the tests release the button only while dragging the seed.
        if (consume) inventory->RemoveItemFromInventory(*inventory->GetDraggedItemName());
    }
};

class InventoryDragTest : public InventoryBarTest {
protected:
    // The spider in slot 0 keeps the bar from emptying when the seed in slot 1 is taken.
    void enterWithSeed(bool consume) {
        store().setInt("InventoryItem0", kSpider);
        store().setInt("InventoryItem1", kSeed);
        // The target joins the scene while it is being built, but gets its Inventory only after
        // enter, once the rig is ready.
        enter([&](Scene& s) {
            target = &s.createObject("Target").addComponent<ContractTarget>();
            target->consume = consume;
        });
        target->inventory = rig.inventory;
    }
    // Leaves the button down, so the test decides when to release. The press and the move get a
    // frame each: the slot has to take the press before it can follow the pointer.
    void dragSeedTo(Vec2 to) {
        driver.press(rig.slotPoint(1));
        driver.runFrames(1);
        driver.moveTo(to);
        driver.runFrames(1);
    }
    // Belongs to the scene entered by enterWithSeed, and is null until then.
    ContractTarget* target = nullptr;
};

TEST_F(InventoryDragTest, TheQueriesFollowTheDragAndKeepTheLastName) {
    enterWithSeed(false);
    dragSeedTo({4, 6});
    EXPECT_TRUE(rig.inventory->IsUserDraggingObject());
    EXPECT_TRUE(rig.inventory->IsUserDraggingSprite("Seed"));
    // Held but not dragged: being in the bar is not enough for a match.
    EXPECT_FALSE(rig.inventory->IsUserDraggingSprite("Spider"));
    EXPECT_EQ(rig.inventory->GetDraggedItemName(), "Seed");
    EXPECT_TRUE(near(rig.inventory->GetDraggedItemPosition().xy(), {4, 6}));

    driver.release();
    driver.runSeconds(1);
    EXPECT_FALSE(rig.inventory->IsUserDraggingObject());
    // The last name outlives the drag, for callers that ask after the item is home.
    EXPECT_EQ(rig.inventory->GetLastDraggedItemName(), "Seed");
}

TEST_F(InventoryDragTest, OnTheReleaseFrameTheItemStillCountsAsDraggedAtTheReleasePoint) {
    enterWithSeed(false);
    dragSeedTo({4, 6});
    driver.release();
    driver.runFrames(1);
    // Without a release seen by the target, the recorded values below would just be their
    // defaults.
    ASSERT_TRUE(target->releasedSeen);
    EXPECT_TRUE(target->draggedOnRelease);
    EXPECT_TRUE(near(target->positionOnRelease.xy(), {4, 6}));
    // Not taken: it flies home and stays in its slot.
    driver.runSeconds(1);
    EXPECT_EQ(rig.codes()[1], kSeed);
    EXPECT_EQ(rig.item(1).localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(InventoryDragTest, ATakenItemsSlotIsEmptyAndItsDragEndsWhenTheInvisibleItemArrives) {
    enterWithSeed(true);
    dragSeedTo({4, 6});
    driver.release();
    // The target takes the seed within this very frame, while the slot is ending its drag.
    driver.runFrames(1);
    EXPECT_TRUE(rig.slot(1).IsSlotEmpty());
    EXPECT_FALSE(store().hasKey("InventoryItem1"));
    // The two queries part here: no item is left to name, yet the slot counts as dragging until
    // its spriteless child has flown home. A target must therefore not assume a name whenever
    // something is being dragged.
    EXPECT_EQ(rig.inventory->GetDraggedItemName(), std::nullopt);
    EXPECT_TRUE(rig.inventory->IsUserDraggingObject());
    EXPECT_EQ(rig.slot(1).inventoryItemRenderer->sprite, nullptr);

    driver.runSeconds(1);
    EXPECT_FALSE(IC::TaviInteracting);
    EXPECT_FALSE(rig.inventory->IsUserDraggingObject());
    EXPECT_EQ(rig.item(1).localPosition(), (Vec3{0, 0, 0}));
    // The spider is still held, so the bar stays up.
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);
}

TEST_F(InventoryBarTest, ANinthItemIsNotGivenAndNotRecordedAsHeld) {
    // Fills slot n with item code n, so all eight slots are taken and codes and slot numbers
    // coincide.
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot)
        store().setInt("InventoryItem" + std::to_string(slot), slot);
    captureLog();
    enter();
    EXPECT_FALSE(rig.inventory->HasRoomFor(kSeed));
    // The hammer already lies in slot 2, so it needs no free slot and counts as having room.
    EXPECT_TRUE(rig.inventory->HasRoomFor(kHammer));

    rig.inventory->PlaceItemToInventory(kSeed, false);
    EXPECT_EQ(rig.codes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Had the refused seed been recorded as given, the retry below with placeAgain false would be
    // turned down for good.
    EXPECT_FALSE(store().hasKey("ItemWasInInventory9"));
    EXPECT_TRUE(logged("INVENTORY FULL"));

    // Once a slot is free the same item can be given.
    rig.inventory->RemoveItemFromInventory("Recording");
    rig.inventory->PlaceItemToInventory(kSeed, false);
    // Recording has code 3 and lay in slot 3, so that is the slot the seed gets.
    EXPECT_EQ(rig.codes()[3], kSeed);
}

TEST_F(InventoryBarTest, AnUnknownItemNameIsReportedAndGivesNothing) {
    captureLog();
    enter();
    rig.inventory->PlaceItemToInventory("Umbrella");
    // Neither name leads to a change: the spider is not in the bar and the umbrella is not in the
    // table.
    rig.inventory->ReplaceItemInInventory("Spider", "Umbrella");
    EXPECT_TRUE(rig.inventory->IsInventoryEmpty());
    EXPECT_FALSE(rig.inventory->ItemIsInInventory("Umbrella"));
    EXPECT_TRUE(logged("no item named 'Umbrella'"));
}

// The bar as the game ships it, under a camera as content/prefabs/camera.json has it.
TEST(InventoryPrefabTest, HoldsEightSlotsAndEveryItemOfTheWorld) {
    HeadlessDriver driver;
    // The scene text holds little more than a camera with the prefab as its child, so the bar
    // under test comes from the game's own content and not from the rig.
    driver.engine().registerScene(1, [](Scene& s) {
        SceneFiles::loadText(
            R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 20}], "children": [{"prefab": "inventory"}]}]})",
            "inventory_prefab_test.json", s);
    });
    driver.engine().enterScene(1);
    ASSERT_NE(driver.engine().activeScene(), nullptr) << "the prefab did not load";
    driver.runFrames(1);
    auto* inventory = driver.scene().find("Inventory")->getComponent<Inventory>();
    ASSERT_NE(inventory, nullptr);
    // An ASSERT, because the loop below indexes eight entries.
    ASSERT_EQ(inventory->slotScripts.size(), 8u);
    EXPECT_FLOAT_EQ(inventory->slideDistance, Inventory::kDownOffset);
    EXPECT_NE(inventory->inventorySound, nullptr);
    for (int i = 0; i < 8; ++i) {
        const InventorySlot& slot = *inventory->slotScripts[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.slotNum, i);
        EXPECT_GT(slot.maxItemWidth, 0);
        // The camera is at z = -10 and looks toward larger z, so a negative z brings a slot nearer
        // to it than things at z = 0.
        EXPECT_LT(slot.object().position().z, 0) << "slot " << i << " must take presses first";
    }
    const InventorySlot& first = *inventory->slotScripts.front();
    // Slots are saved as numbers, not names, so moving an entry of the table would turn a stored
    // item into another one. These three codes are pinned; the items below need only be present.
    EXPECT_EQ(first.ItemNameToNum("SpiderGlazed"), 1);
    EXPECT_EQ(first.ItemNameToNum("BucketEmpty"), 5);
    EXPECT_EQ(first.ItemNameToNum("BucketFull"), 6);
    for (const char* item :
         {"Spider", "Hammer", "Recording", "FireLarge", "InventoryRoseA", "InventoryRoseB",
          "InventoryRoseC", "SoulFox", "SoulOwl", "AstronomerSoul", "EarthGem", "WaterGem",
          "FireGem", "AirGem", "SpaceGem", "Seed"})
        EXPECT_GE(first.ItemNameToNum(item), 0) << item;
    // The lowered bar hides whole below the screen's bottom edge.
    for (const SpriteRenderer* r : inventory->object().getComponentsInChildren<SpriteRenderer>()) {
        // Renderers without a sprite, like those of empty slots, draw nothing and are skipped.
        if (!r->sprite) continue;
        // An orthographic size of 20 is half the view's height, so with the camera at y = 0 the
        // bottom edge is at -20. The top of each sprite has to lie below that.
        EXPECT_LT(r->bounds().max().y, -20) << r->object().path();
    }
}

} // namespace
} // namespace tavi::test
