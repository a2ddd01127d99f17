// Items lying in the world: shown near Tavi, taken with a tap into the first
// free slot, gone for good once taken.

#include "interaction/pickable_object_interact.hpp"
#include "inventory_fixture.hpp"
#include "world/tavi_controller.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tavi::test {
namespace {

using IC = InteractionController;

// Builds items with a glowing child that takes the taps, places Tavi by writing her shared static
// position, and checks what a frame or a tap does to the item, the inventory and the saved keys.
// Most tests enter the scene first, then set the position and run a frame, so that the highlight
// has reacted before any tap. The interaction lock is static too, and both sides of it are tested:
// a tap is ignored while it is set, and a take sets it for the release frame.
constexpr Vec3 kSeedAt{6, 0, 0};

// Records, on the frame of a release, whether the lock was set for the
// per-frame steps after the pick-up's: Tavi's would walk her otherwise.
class LockProbe : public Component {
public:
    // Rewritten on each release and left alone on other frames, so the value can still be read
    // after the tap has finished.
    bool lockedOnRelease = false;

protected:
    void update() override {
        if (Input::getMouseButtonUp(0)) lockedOnRelease = IC::TaviInteracting;
    }
};

// Handles to one item and its highlight. The scene owns both objects, so the pointers must not be
// used once those objects have been destroyed.
struct Pickup {
    SceneObject* item = nullptr;
    PickableObjectInteract* interact = nullptr;

    // The item and its glow are separate objects, and the component sits on the glow. That is why
    // tests look up both names, such as Seed and SeedGlow, and why removing the glow can leave the
    // item standing.
    static Pickup add(Scene& s, const std::string& name, Vec3 at, const std::string& puzzleName,
                      int code) {
        Pickup p;
        p.item = &s.createObject(name);
        p.item->setLocalPosition(at);
        p.item->addComponent<SpriteRenderer>().sprite = itemSprite(name, 2, 2);
        SceneObject& glow = s.createObject(name + "Glow", p.item);
        glow.addComponent<SpriteRenderer>().sprite = itemSprite("ItemGlow", 3, 3);
        // The collider belongs to the glow, so a tap at the item's position reaches the component
        // through the child.
        glow.addComponent<BoxCollider2D>().size = {3, 3};
        p.interact = &glow.addComponent<PickableObjectInteract>();
        // The near and far cases are measured against this 5, so changing it means changing their
        // distances as well.
        p.interact->displayDistance = 5;
        p.interact->puzzleName = puzzleName;
        p.interact->inventoryObjectCode = code;
        return p;
    }
    float alpha() const { return interact->interactSprite->color.a; }
};

class PickableObjectInteractTest : public InventoryTest {
protected:
    // By default Tavi stands at x 4 and the seed at x 6, a distance of 2 and well within the 5 at
    // which it shows. The frame afterwards lets the highlight react to the position just set.
    void enterWithSeed(Vec3 taviAt = {4, 0, 0}) {
        enter([&](Scene& s) {
            seed = Pickup::add(s, "Seed", kSeedAt, "SeedPickedUp", kSeed);
            // Added after the seed, because the probe has to see the lock as the pick-up's own
            // step left it.
            probe = &s.createObject("Probe").addComponent<LockProbe>();
        });
        TaviController::TavisPosition = taviAt;
        driver.runFrames(1);
    }

    Pickup seed;
    LockProbe* probe = nullptr;
};

struct TakenCase {
    const char* name;
    bool destroyParent;
};

class PickableTakenBeforeTest : public PickableObjectInteractTest,
                                public ::testing::WithParamInterface<TakenCase> {};

// The key is saved before the scene is entered, and no frame is run by the test afterwards, so the
// removal must be complete by the time entering returns.
TEST_P(PickableTakenBeforeTest, IsRemovedAtTheStart) {
    store().setInt("SeedPickedUp", 1);
    enter([&](Scene& s) {
        seed = Pickup::add(s, "Seed", kSeedAt, "SeedPickedUp", kSeed);
        seed.interact->destroyParentWhenPickedUp = GetParam().destroyParent;
    });
    EXPECT_EQ(driver.scene().find("SeedGlow"), nullptr);
    // Only the parent's fate depends on the flag: without it Seed survives its glow, with it both
    // are gone.
    EXPECT_EQ(driver.scene().find("Seed") != nullptr, !GetParam().destroyParent);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickableTakenBeforeTest,
                         ::testing::Values(TakenCase{"OnlyItself", false},
                                           TakenCase{"WithItsParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NearCase {
    const char* name;
    const char* puzzleName;
    float taviDistance;
    const char* tag;
    float alpha;
};

class PickableNearTest : public PickableObjectInteractTest,
                         public ::testing::WithParamInterface<NearCase> {};

// The limit is strict: at 4.9 the item shows with alpha 0.8, while at exactly 5 it is hidden with
// alpha 0. One frame is enough to reach the full value, with no fade in between.
TEST_P(PickableNearTest, ShowsAtOnceOnlyWhileTaviIsNearer) {
    const NearCase& c = GetParam();
    enter([&](Scene& s) { seed = Pickup::add(s, "Seed", kSeedAt, c.puzzleName, kSeed); });
    TaviController::TavisPosition = kSeedAt + Vec3{0, c.taviDistance, 0};
    driver.runFrames(1);
    EXPECT_EQ(seed.interact->object().tag(), c.tag);
    EXPECT_FLOAT_EQ(seed.alpha(), c.alpha);
    // The collider follows the visibility, so a hidden item cannot catch a tap.
    EXPECT_EQ(seed.interact->interactCollider->enabled(), c.alpha > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickableNearTest,
    ::testing::Values(NearCase{"Near", "SeedPickedUp", 4.9f, "InteractiveObject", 0.8f},
                      NearCase{"AtTheDistance", "SeedPickedUp", 5, "Untagged", 0},
                      NearCase{"Far", "SeedPickedUp", 9, "Untagged", 0},
                      // Walks may still end on the wandering spider.
                      NearCase{"TheSpider", "SpiderCaught", 2, "Interact", 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

// Slot 0 is filled beforehand, so the first free slot is 1 and the seed must land there.
TEST_F(PickableObjectInteractTest, ATapTakesItIntoTheFirstFreeSlotForGood) {
    store().setInt("InventoryItem0", kSpider);
    enterWithSeed();
    driver.tap(kSeedAt.xy());
    EXPECT_EQ(rig.codes()[1], kSeed);
    EXPECT_EQ(store().getInt("SeedPickedUp"), 1);
    EXPECT_EQ(store().getInt("ItemWasInInventory9"), 1);
    // The item and its glow are each checked for their own active flag, so hiding one of them is
    // not enough.
    EXPECT_FALSE(seed.item->activeSelf());
    EXPECT_FALSE(seed.interact->object().activeSelf());
    // Locked for the rest of the release frame only.
    EXPECT_TRUE(probe->lockedOnRelease);
    EXPECT_FALSE(IC::TaviInteracting);
}

// The second half repeats the same tap with the lock cleared, which proves that the lock alone
// stopped the first one and that the refused tap left the item usable.
TEST_F(PickableObjectInteractTest, ATapWhileTheLockIsSetDoesNothing) {
    enterWithSeed();
    IC::SetTaviInteractingTrue(false, false);
    driver.tap(kSeedAt.xy());
    EXPECT_TRUE(rig.inventory->IsInventoryEmpty());
    EXPECT_TRUE(seed.item->activeSelf());

    IC::SetTaviInteractingFalse();
    driver.runFrames(1);
    driver.tap(kSeedAt.xy());
    EXPECT_EQ(rig.codes()[0], kSeed);
}

struct AlphaCase {
    const char* name;
    float alpha;
    bool taken;
};

class PickableAlphaTest : public PickableObjectInteractTest,
                          public ::testing::WithParamInterface<AlphaCase> {};

// Calls PickUpObject directly after setting the alpha by hand. No frame runs in between, since the
// gradual reveal could then change the value under test. Exactly 0.5 is still refused and 0.6 is
// accepted.
TEST_P(PickableAlphaTest, AFadingHighlightMustBeMostlyVisible) {
    enter([&](Scene& s) {
        seed = Pickup::add(s, "Seed", kSeedAt, "SeedPickedUp", kSeed);
        seed.interact->gradualReveal = true;
    });
    seed.interact->interactSprite->color.a = GetParam().alpha;
    seed.interact->PickUpObject();
    EXPECT_EQ(seed.interact->objectPickedUp, GetParam().taken);
    EXPECT_EQ(rig.inventory->ItemIsInInventory(kSeed), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickableAlphaTest,
                         ::testing::Values(AlphaCase{"AtPointFour", 0.4f, false},
                                           AlphaCase{"AtAHalf", 0.5f, false},
                                           AlphaCase{"AtPointSix", 0.6f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both copies share one key, but the second is 34 units from Tavi, far outside its display
// distance, so it must go without being seen or tapped. Its parent stays because the flag to
// destroy it was not set.
TEST_F(PickableObjectInteractTest, EveryCopyOfTheSpiderGoesOnceOneIsCaught) {
    Pickup other;
    enter([&](Scene& s) {
        seed = Pickup::add(s, "Spider", {6, 0, 0}, "SpiderCaught", kSpider);
        other = Pickup::add(s, "SpiderToo", {-30, 0, 0}, "SpiderCaught", kSpider);
    });
    TaviController::TavisPosition = {4, 0, 0};
    driver.runFrames(1);
    driver.tap({6, 0});
    EXPECT_TRUE(PickableObjectInteract::spiderPickedUp);
    driver.runFrames(2);
    EXPECT_EQ(driver.scene().find("SpiderTooGlow"), nullptr);
    EXPECT_NE(driver.scene().find("SpiderToo"), nullptr);
}

TEST_F(PickableObjectInteractTest, WithEverySlotFullItStaysToBeTakenLater) {
    // Slot n gets item code n, which leaves no slot free and makes each item's place known in
    // advance.
    for (int slot = 0; slot < Inventory::kSlotCount; ++slot)
        store().setInt("InventoryItem" + std::to_string(slot), slot);
    captureLog();
    enterWithSeed();
    driver.tap(kSeedAt.xy());
    EXPECT_TRUE(seed.item->activeSelf());
    EXPECT_FALSE(seed.interact->objectPickedUp);
    EXPECT_FALSE(store().hasKey("SeedPickedUp"));
    EXPECT_TRUE(logged("INVENTORY FULL"));

    // Removing the hammer frees slot 2, and the same item, still in the world, then goes there. A
    // refused take must therefore not mark the item as picked up, or this second tap would fail.
    rig.inventory->RemoveItemFromInventory("Hammer");
    driver.tap(kSeedAt.xy());
    EXPECT_EQ(rig.codes()[2], kSeed);
    EXPECT_EQ(store().getInt("SeedPickedUp"), 1);
}

TEST_F(PickableObjectInteractTest, StaysUprightOnATurningParent) {
    enterWithSeed();
    seed.item->setLocalEulerAngles({0, 0, 30});
    driver.runFrames(1);
    // Without a correction the glow would inherit its parent's 30 degrees. DeltaAngle compares on
    // the circle, so a rotation reported as 360 counts as 0.
    EXPECT_NEAR(DeltaAngle(seed.interact->object().worldRotationZ(), 0), 0, 1e-3);
}

} // namespace
} // namespace tavi::test
