// One slot: how it shows, stores and restores its item, and how its item is
// pressed, dragged and flies back.

#include "inventory_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tavi::test {
namespace {

using IC = InteractionController;

// Drives single slots through a headless engine: codes go into the store, the scene is entered,
// and the pointer is pressed, moved and released with frames run between the steps so that each
// step is processed. Slots read the store when they are created, so enterWith writes its codes
// before it enters. The interaction lock is static state shared by slots and overlays, so many
// tests check it again after a release.
class InventorySlotTest : public InventoryTest {
protected:
    // Slots already holding items when the scene opens.
    void enterWith(std::initializer_list<std::pair<int, int>> slotItems) {
        for (auto [slot, code] : slotItems)
            store().setInt("InventoryItem" + std::to_string(slot), code);
        enter();
    }
    // Measured on the rendered bounds, so sprite size and scale both count; a tall item is judged
    // by its height, a wide one by its width.
    float largerSide(int slot) const {
        const Vec3 size = rig.slot(slot).inventoryItemRenderer->bounds().size();
        return std::max(size.x, size.y);
    }
};

TEST_F(InventorySlotTest, FitsTheItemsLargerSideToTheColliderWidth) {
    enter();
    InventorySlot& slot = rig.slot(0);
    EXPECT_FLOAT_EQ(slot.maxItemWidth, kSlotWidth);
    // One after another in the same slot: each is fitted from the scale the
    // one before left, so the fitting must not compound.
    for (int code : {kHammer, kRose, kSpider, kHammer}) {
        SCOPED_TRACE(kItemNames[static_cast<std::size_t>(code)]);
        slot.PlaceItemToInventory(code);
        EXPECT_NEAR(largerSide(0), kSlotWidth, 1e-4);
        // The slot keeps the fitted scale in itemScale; it must match what the item child really
        // has.
        EXPECT_EQ(slot.itemScale, slot.inventoryItem->localScale());
    }
}

TEST_F(InventorySlotTest, PlacingAndRemovingWriteTheStoreAtOnce) {
    enter();
    InventorySlot& slot = rig.slot(3);
    slot.PlaceItemToInventory("BucketEmpty");
    EXPECT_EQ(store().getInt("InventoryItem3", -1), kBucketEmpty);
    EXPECT_FALSE(slot.IsSlotEmpty());
    EXPECT_EQ(slot.GetSlotSpriteName(), "BucketEmpty");
    // Walks are never routed onto the bar.
    EXPECT_TRUE(slot.object().compareTag("InteractiveObject"));

    slot.RemoveItemFromSlot();
    // Removal deletes the key instead of storing a number, because an absent key is what restores
    // as an empty slot.
    EXPECT_FALSE(store().hasKey("InventoryItem3"));
    EXPECT_TRUE(slot.IsSlotEmpty());
    EXPECT_EQ(slot.currSpriteNum, -1);
    EXPECT_EQ(slot.GetSlotSpriteName(), std::nullopt);
    EXPECT_TRUE(slot.object().compareTag("InteractiveObject"));
}

// One stored value and its outcome: nullopt writes no key, code is the expected currSpriteNum with
// -1 for empty, and error tells whether the slot must log that its table has no such item.
struct RestoreCase {
    const char* name;
    std::optional<int> stored;
    int code;
    bool error;
};

class InventorySlotRestoreTest : public InventorySlotTest,
                                 public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(InventorySlotRestoreTest, RestoresItsItemAtCreation) {
    const RestoreCase& c = GetParam();
    // Capturing starts before the scene is entered, since the slot reports a bad code while it
    // restores.
    captureLog();
    if (c.stored) store().setInt("InventoryItem4", *c.stored);
    enter();
    EXPECT_EQ(rig.slot(4).currSpriteNum, c.code);
    EXPECT_EQ(rig.slot(4).IsSlotEmpty(), c.code < 0);
    EXPECT_EQ(logged("Slot4': possibleInventorySprites has no item"), c.error);
}

// An absent key and a bad code both leave the slot empty, but only the bad one is reported: a
// stored 99 gives currSpriteNum -1 and a log line, no key gives -1 and silence.
INSTANTIATE_TEST_SUITE_P(Keys, InventorySlotRestoreTest,
                         ::testing::Values(RestoreCase{"Absent", std::nullopt, -1, false},
                                           // Absent and 0 differ: 0 is an item code.
                                           RestoreCase{"CodeZero", 0, kSpider, false},
                                           RestoreCase{"FireLarge", kFireLarge, kFireLarge, false},
                                           RestoreCase{"PastTheTable", 99, -1, true},
                                           RestoreCase{"Negative", -5, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock is held on the press frame and gone on the release frame, while the item's scale is
// watched for a further 40 frames.
TEST_F(InventorySlotTest, ATapKeepsTheItemAtItsSlotSizeAndTakesTheLockOnlyForTheTap) {
    enterWith({{0, kSpider}});
    const Vec3 rest = rig.item(0).localScale();
    driver.press(rig.slotPoint(0));
    driver.runFrames(1);
    EXPECT_TRUE(IC::TaviInteracting);
    driver.release();
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);

    float largest = 0;
    bool dragged = false;
    for (int i = 0; i < 40; ++i) {
        driver.runFrames(1);
        largest = std::max(largest, rig.item(0).localScale().x);
        // Kept true once seen, so a drag that lasted a single frame would still fail the test.
        dragged = dragged || rig.slot(0).userDraggingObject;
    }
    // Never larger than in its slot, so a target's glow shows around it.
    EXPECT_LE(largest, rest.x);
    // Compared exactly: a small error left after each tap would add up over many taps.
    EXPECT_EQ(rig.item(0).localScale(), rest);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(rig.item(0).localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(InventorySlotTest, ADraggedItemFollowsThePointerAndFliesBackAtAHundredUnitsASecond) {
    enterWith({{2, kHammer}});
    const Vec3 home = rig.item(2).position();
    driver.press(rig.slotPoint(2));
    driver.runFrames(1);
    driver.moveTo({10, 5});
    driver.runFrames(1);
    EXPECT_TRUE(rig.slot(2).userDraggingObject);
    EXPECT_TRUE(near(rig.item(2).position().xy(), {10, 5}));
    // The pointer moves the item in x and y only; its depth stays that of the slot.
    EXPECT_EQ(rig.item(2).position().z, home.z);
    EXPECT_EQ(rig.slot(2).inventoryItemRenderer->sortingOrder, InventorySlot::kDraggedSortingOrder);

    driver.release();
    driver.runFrames(1);
    // The release frame leaves it where it was let go.
    EXPECT_TRUE(near(rig.item(2).position().xy(), {10, 5}));
    // The sorting order and the lock are given back on the release frame, yet the flight home
    // still counts as dragging until the item arrives.
    EXPECT_EQ(rig.slot(2).inventoryItemRenderer->sortingOrder, kItemSortingOrder);
    EXPECT_FALSE(IC::TaviInteracting);

    const Vec3 released = rig.item(2).position();
    const float way = Distance(released, home);
    driver.runFrames(3);
    // At 60 frames a second, 100 units a second is about 1.67 units a frame, so three frames cover
    // 5 units.
    EXPECT_NEAR(Distance(rig.item(2).position(), released), 3 * 100 / 60.0f, 1e-3);
    EXPECT_TRUE(rig.slot(2).userDraggingObject);

    // Frames of flight still to come after the three already run. For a way of 21 units, 21 / 1.67
    // rounds up to 13, leaving 10: after 9 more the item has flown 20 units and is still on its
    // way, and the 2 after that bring it home with one frame to spare.
    const int framesLeft = static_cast<int>(std::ceil(way / (100 / 60.0f))) - 3;
    driver.runFrames(framesLeft - 1);
    EXPECT_TRUE(rig.slot(2).userDraggingObject);
    driver.runFrames(2);
    EXPECT_FALSE(rig.slot(2).userDraggingObject);
    EXPECT_EQ(rig.item(2).position(), home);
}

TEST_F(InventorySlotTest, APressWhileTheItemFliesBackHandsItToTheNewDrag) {
    enterWith({{1, kSeed}});
    driver.press(rig.slotPoint(1));
    driver.runFrames(1);
    driver.moveTo({20, 10});
    driver.runFrames(1);
    driver.release();
    driver.runFrames(3);

    // The press lands on the slot, not on the item in the air, and the slot still takes it.
    driver.press(rig.slotPoint(1));
    driver.runFrames(1);
    driver.moveTo({-20, 0});
    driver.runFrames(1);
    // Were the old flight still running, these five frames would pull the item about 8.3 units
    // away from the pointer.
    driver.runFrames(5);
    EXPECT_TRUE(near(rig.item(1).position().xy(), {-20, 0}));
    EXPECT_TRUE(rig.slot(1).userDraggingObject);
}

TEST_F(InventorySlotTest, AReleaseLeavesALockThatAnOverlayHolds) {
    enterWith({{0, kFireLarge}});
    // An overlay that accepts items is open.
    IC::SetTaviInteractingTrue(true, false);
    driver.runFrames(1);
    driver.press(rig.slotPoint(0));
    driver.runFrames(1);
    driver.moveTo({0, 0});
    driver.runFrames(1);
    // The drag ran under the overlay's lock, so ending it must not clear a lock the slot did not
    // take.
    driver.release();
    driver.runFrames(2);
    EXPECT_TRUE(IC::TaviInteracting);

    IC::SetTaviInteractingFalse();
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);
}

TEST_F(InventorySlotTest, AnItemTakenBeforeTheReleaseStillEndsTheDragAndTheLock) {
    enterWith({{0, kRose}});
    driver.press(rig.slotPoint(0));
    driver.runFrames(1);
    driver.moveTo({0, 5});
    driver.runFrames(1);
    // Taken with the button still down, so the release finds an empty slot that must nevertheless
    // finish its drag.
    rig.inventory->RemoveItemFromInventory("InventoryRoseA");
    driver.release();
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);
    // A second is ample for the flight home; afterwards the item child must sit at its slot's
    // origin, ready for the next item.
    driver.runSeconds(1);
    EXPECT_FALSE(rig.slot(0).userDraggingObject);
    EXPECT_EQ(rig.item(0).localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(InventorySlotTest, AnEmptySlotIgnoresThePointer) {
    // An item in another slot keeps the bar up, so slot 5 ignores the press for being empty and
    // not because the bar is down.
    enterWith({{0, kSpider}});
    driver.press(rig.slotPoint(5));
    driver.runFrames(1);
    EXPECT_FALSE(IC::TaviInteracting);
    driver.moveTo({0, 0});
    driver.runFrames(1);
    EXPECT_FALSE(rig.slot(5).userDraggingObject);
    EXPECT_EQ(rig.item(5).localPosition(), (Vec3{0, 0, 0}));
}

// Builds its own scene without the fixture, as the slot here must lack the child that holds the
// item.
TEST(InventorySlotSetupTest, ASlotWithoutItsItemChildIsReportedAndStaysInert) {
    std::vector<std::string> lines;
    Log::Sink previous =
        Log::setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    HeadlessDriver driver;
    InventorySlot* slot = nullptr;
    driver.engine().registerScene(1, [&](Scene& s) {
        SceneObject& o = s.createObject("Slot0");
        o.addComponent<BoxCollider2D>();
        slot = &o.addComponent<InventorySlot>();
        slot->possibleInventorySprites = itemTable();
    });
    driver.engine().enterScene(1);
    // Placing into such a slot must neither crash nor make it count as filled.
    slot->PlaceItemToInventory(kSpider);
    driver.runFrames(1);
    // The sink refers to the local lines, so the previous one goes back before the checks: a
    // failing ASSERT returns at once and would leave a dangling sink behind.
    Log::setSink(std::move(previous));
    EXPECT_TRUE(slot->IsSlotEmpty());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("'Slot0': the first child must be the item"), std::string::npos);
}

} // namespace
} // namespace tavi::test
