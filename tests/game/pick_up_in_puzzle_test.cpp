// Items inside an overlay: taken into the inventory, the overlay's tappable
// retired, and gems counted once.

#include "interaction/pick_up_in_puzzle.hpp"
#include "inventory_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavi::test {
namespace {

// Calls PickUpObject directly, with no tap, on a scene that holds a gem and the tappable it
// belongs to. Each test seeds the store, enters the scene, takes the item and then checks the
// saved keys and the objects left in the scene. The parameterised test covers takes that succeed,
// and the last test covers the refusal when no slot is free.
class PickUpInPuzzleTest : public InventoryTest {
protected:
    void enterWithGem(const std::string& puzzleName) {
        enter([&](Scene& s) {
            s.createObject("AirBoxInteract");
            pickUp = &s.createObject("AirGem").addComponent<PickUpInPuzzle>();
            pickUp->puzzleName = puzzleName;
            pickUp->itemNum = kEarthGem;
        });
        pickUp->puzzleInteract = driver.scene().find("AirBoxInteract");
    }
    PickUpInPuzzle* pickUp = nullptr;
};

// The count rises only for a gem's own key and only if the item was not yet held: FireGemFound
// goes from 2 to 3, but stays at 2 when slot 0 already has the gem.
struct GemCase {
    const char* name;
    const char* puzzleName;
    bool alreadyHeld;
    int countBefore;
    int countAfter;
};

class PickUpInPuzzleGemTest : public PickUpInPuzzleTest,
                              public ::testing::WithParamInterface<GemCase> {};

TEST_P(PickUpInPuzzleGemTest, TakesTheItemRetiresTheTappableAndCountsNewGems) {
    const GemCase& c = GetParam();
    if (c.alreadyHeld) store().setInt("InventoryItem0", kEarthGem);
    store().setInt("NumOfFoundGems", c.countBefore);
    enterWithGem(c.puzzleName);
    pickUp->PickUpObject();
    EXPECT_TRUE(rig.inventory->ItemIsInInventory(kEarthGem));
    // The key is saved as 1 in every case, even for a gem already held or a name that is not
    // counted.
    EXPECT_EQ(store().getInt(c.puzzleName), 1);
    EXPECT_EQ(store().getInt("NumOfFoundGems"), c.countAfter);
    // The store is checked before this frame because the call itself must write it; the two
    // objects need only be gone once the frame has run.
    driver.runFrames(1);
    EXPECT_EQ(driver.scene().find("AirBoxInteract"), nullptr);
    EXPECT_EQ(driver.scene().find("AirGem"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickUpInPuzzleGemTest,
                         ::testing::Values(GemCase{"AirGem", "airGemFound", false, 0, 1},
                                           GemCase{"FireGem", "FireGemFound", false, 2, 3},
                                           GemCase{"WaterGemAsTheFourth", "WaterGemFound", false, 3,
                                                   4},
                                           GemCase{"SpaceGem", "SpaceGemFound", false, 4, 5},
                                           GemCase{"AGemAlreadyHeld", "FireGemFound", true, 2, 2},
                                           // Key names are compared exactly.
                                           GemCase{"NotAGemKey", "AirGemFound", false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpInPuzzleTest, WithEverySlotFullTheItemStaysInTheOverlay) {
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot)
        store().setInt("InventoryItem" + std::to_string(slot), slot);
    enterWithGem("airGemFound");
    pickUp->PickUpObject();
    driver.runFrames(1);
    EXPECT_FALSE(store().hasKey("airGemFound"));
    // This test never seeds the counter, so 0 means the refused take did not count the gem.
    EXPECT_EQ(store().getInt("NumOfFoundGems"), 0);
    EXPECT_NE(driver.scene().find("AirBoxInteract"), nullptr);
    EXPECT_NE(driver.scene().find("AirGem"), nullptr);
}

} // namespace
} // namespace tavi::test
