// A target in the world that takes the item dragged onto it.

#include "interaction/item_drop_target.hpp"
#include "inventory_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavi::test {
namespace {

constexpr Vec3 kPotAt{10, 0, 0};

class ItemDropTargetTest : public InventoryTest {
protected:
    void enterWith(std::initializer_list<std::pair<int, int>> slotItems) {
        for (auto [slot, code] : slotItems)
            store().setInt("InventoryItem" + std::to_string(slot), code);
        enter([&](Scene& s) {
            SceneObject& pot = s.createObject("FlowerPot");
            pot.setLocalPosition(kPotAt);
            daisy = &s.createObject("Daisy", &pot);
            glow = &s.createObject("PotGlow", &pot);
            target = &pot.addComponent<ItemDropTarget>();
            target->itemName = "Seed";
            target->radius = 5;
            target->puzzleName = "SeedPlanted";
            target->revealedObject = daisy;
            target->highlight = glow;
        });
    }
    void drag(int slot, Vec2 to) {
        driver.press(rig.slotPoint(slot));
        driver.runFrames(1);
        driver.moveTo(to);
        driver.runFrames(1);
    }
    ItemDropTarget* target = nullptr;
    SceneObject* daisy = nullptr;
    SceneObject* glow = nullptr;
};

TEST_F(ItemDropTargetTest, TakesItsItemReleasedWithinReach) {
    enterWith({{0, kSeed}, {1, kSpider}});
    EXPECT_FALSE(daisy->activeSelf());
    drag(0, {13, 2});
    EXPECT_TRUE(target->prepareForMouseUp);
    EXPECT_TRUE(glow->activeSelf());

    driver.release();
    driver.runFrames(1);
    EXPECT_TRUE(rig.slot(0).IsSlotEmpty());
    EXPECT_EQ(store().getInt("SeedPlanted"), 1);
    EXPECT_TRUE(daisy->activeSelf());
    EXPECT_FALSE(glow->activeSelf());
    driver.runSeconds(1.2);
    EXPECT_EQ(rig.codes(), (std::vector<int>{-1, kSpider, -1, -1, -1, -1, -1, -1}));
    EXPECT_FLOAT_EQ(rig.barY(), kUpY);
}

struct MissCase {
    const char* name;
    int slot;
    Vec2 releasedAt;
};

class ItemDropTargetMissTest : public ItemDropTargetTest,
                               public ::testing::WithParamInterface<MissCase> {};

TEST_P(ItemDropTargetMissTest, LetsEverythingElseFlyBack) {
    enterWith({{0, kSeed}, {1, kSpider}});
    drag(GetParam().slot, GetParam().releasedAt);
    EXPECT_FALSE(target->prepareForMouseUp);
    driver.release();
    driver.runSeconds(1);
    EXPECT_EQ(rig.codes(), (std::vector<int>{kSeed, kSpider, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(store().hasKey("SeedPlanted"));
    EXPECT_FALSE(daisy->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemDropTargetMissTest,
                         ::testing::Values(MissCase{"OutOfReach", 0, {15.1f, 0}},
                                           MissCase{"AnotherItem", 1, {10, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDropTargetTest, ATakenItemSlidesAnEmptiedBarDown) {
    enterWith({{0, kSeed}});
    drag(0, {10, 0});
    driver.release();
    driver.runSeconds(1.2);
    EXPECT_TRUE(rig.inventory->IsInventoryEmpty());
    EXPECT_FLOAT_EQ(rig.barY(), kDownY);
}

TEST_F(ItemDropTargetTest, ShowsWhatItBecameWhenTheSceneOpensAfterwards) {
    store().setInt("SeedPlanted", 1);
    enterWith({{0, kSeed}});
    EXPECT_TRUE(daisy->activeSelf());
    drag(0, {10, 0});
    EXPECT_FALSE(target->prepareForMouseUp);
    EXPECT_FALSE(glow->activeSelf());
}

} // namespace
} // namespace tavi::test
