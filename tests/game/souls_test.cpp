// The fox, the spider, the kiln and the monument of souls as scene 5 ships
// them, the owl of scene 3 and its hoots: the edge cases of their talks,
// the drops they take and what they leave after a release.

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory_slot.hpp"
#include "story/canvas_controller.hpp"
#include "story/souls/fox_interact.hpp"
#include "story/souls/monument.hpp"
#include "story/souls/owl_sound.hpp"
#include "story/souls/spider_controller.hpp"
#include "world/path.hpp"
#include "world/tavi_controller.hpp"
#include "world/tile_controller.hpp"
#include "world_scenes.hpp"

#include "platform/physics/collider2d.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace tavi {
namespace {

// Drives scenes 5 and 3 through the headless driver with presses, moves and releases, and checks
// both the keys saved in the store and the state of the scene's objects. The fixture writes items
// and progress into the store first, then opens the scene and places Tavi, so a test that needs
// earlier progress must set it before the scene opens. Drags and taps then run in frames, and
// talks are stepped to their end by hand. The kiln and the monument's hollows are tested from
// tables of drops, while the monument and the owl are also seen again after the scene is opened
// anew.
constexpr int kSpider = 0;
// These ids are what the store's InventoryItem keys hold; 1, for instance, shows in its slot as
// the sprite SpiderGlazed, the name the checks compare.
constexpr int kSpiderGlazed = 1;
constexpr int kSoulFox = 10;
constexpr int kSoulOwl = 11;
constexpr int kAstronomerSoul = 12;
constexpr Vec3 kNearFox{3, 19, 0};

class SoulsTest : public test::WorldScenes {
protected:
    // Enters the scene with these items in slots 0, 1, ... and Tavi at `at`.
    void enter(int sceneIndex, std::vector<int> items, Vec3 at, const std::function<void(KeyValueStore&)>& before = {}) {
        // Saved before the scene opens, as is whatever the before hook writes: {10} becomes
        // InventoryItem0 = 10. An empty list writes nothing.
        for (std::size_t i = 0; i < items.size(); ++i)
            store().setInt("InventoryItem" + std::to_string(i), items[i]);
        if (before) before(store());
        WorldScenes::enter(sceneIndex);
        d.runFrames(1);
        // Tavi can only be placed once the scene is open and has run a frame; the second that
        // follows lets things settle before the test acts.
        TaviController::Tavi->setPosition(at);
        d.runSeconds(1);
    }
    // The base class must be named here: a plain find(name.c_str()) would turn the C string back
    // into a std::string and call this method again without end.
    SceneObject& find(const std::string& name) { return WorldScenes::find(name.c_str()); }
    // An empty slot gives "", so a test can compare names or call empty() without handling the
    // optional.
    std::string itemIn(int i) {
        return find("Slot" + std::to_string(i)).getComponent<InventorySlot>()->GetSlotSpriteName().value_or("");
    }
    // Drags the item of a slot through the points given and lets it go at the last.
    void dragThrough(int slot, std::vector<Vec2> points) {
        d.press(find("Slot" + std::to_string(slot)).position().xy());
        d.runFrames(1);
        for (Vec2 p : points) {
            // Each point is held for three frames, so that the frame updates see the item there
            // before it moves on or is let go.
            for (int step = 0; step < 3; ++step) {
                d.moveTo(p);
                d.runFrames(1);
            }
        }
        d.release();
        d.runFrames(1);
    }
    void tapOn(const std::string& name) {
        // Aims at the middle of the collider, which may lie away from the object's own position.
        // The object must have a Collider2D.
        d.tap(find(name).getComponent<Collider2D>()->bounds().center.xy());
        d.runFrames(1);
    }
    // Shows the talk's lines one by one to its end, as taps on the veil do.
    void endTalk() {
        // Stops when the text canvas is gone or hidden. The limit of 20 makes a talk that never
        // closes fail the test's later checks instead of hanging the run.
        for (int line = 0; line < 20 && CanvasController::textCanvas && CanvasController::textCanvas->activeSelf(); ++line) {
            CanvasController::nextSlide();
            d.runFrames(1);
        }
        d.runFrames(1);
    }
    FoxInteract& fox() { return *find("FoxInteract").getComponent<FoxInteract>(); }
    KeyValueStore& store() { return d.engine().store(); }
};

TEST_F(SoulsTest, AGivenSpiderWithoutTheHammerLeavesTheTalkAndTheNextTapShowsTheSafeAgain) {
    enter(5, {kSpiderGlazed}, kNearFox);
    dragThrough(0, {find("FoxInteract").position().xy()});
    EXPECT_EQ(store().getInt("SpiderGivenToFox"), 1);
    EXPECT_TRUE(find("Safe").activeSelf());
    endTalk();
    EXPECT_FALSE(InteractionController::TaviInteracting);
    EXPECT_FALSE(fox().finalSequenceTriggered);
    EXPECT_FALSE(store().hasKey("FoxPuzzle"));

    // Leaves time between the end of the talk and the new tap, so that the tap counts as a fresh
    // visit.
    d.runSeconds(1);
    tapOn("FoxInteract");
    EXPECT_EQ(CanvasController::textSlides.get(), fox().foxSlides2);
    EXPECT_TRUE(find("Safe").activeSelf());
    // Either of the two may be the one showing; the check only asks that the safe is not bare.
    EXPECT_TRUE(find("SafeItem").activeSelf() || find("SafeHandle").activeSelf());
}

TEST_F(SoulsTest, TheGlazedSpiderTakenAwayFromTheFoxBeforeTheReleaseIsNotGiven) {
    enter(5, {kSpiderGlazed}, kNearFox);
    const Vec2 foxAt = find("FoxInteract").position().xy();
    // Done step by step instead of with dragThrough, because prepareForMouseUp has to be read
    // while the item is still held.
    d.press(find("Slot0").position().xy());
    d.runFrames(1);
    d.moveTo(foxAt);
    d.runFrames(2);
    EXPECT_TRUE(fox().prepareForMouseUp);
    // About 10.8 units from the fox, which must clear the readiness that hovering over it set.
    d.moveTo(foxAt + Vec2{9, -6});
    d.runFrames(2);
    EXPECT_FALSE(fox().prepareForMouseUp);
    d.release();
    d.runSeconds(1);
    EXPECT_EQ(itemIn(0), "SpiderGlazed");
    EXPECT_FALSE(fox().spiderGivenToFox);
    EXPECT_FALSE(store().hasKey("SpiderGivenToFox"));
}

struct Glazing {
    const char* name;
    // Visited in order; the item is let go at the last one.
    std::vector<Vec2> offsetsFromKiln;
    const char* item;
};

// GoogleTest finds this by the parameter's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const Glazing& g, std::ostream* os) { *os << g.name; }

class GlazingTest : public SoulsTest, public ::testing::WithParamInterface<Glazing> {};

TEST_P(GlazingTest, TheSpiderComesOutGlazedOnceItHasPassedTheKiln) {
    enter(5, {kSpider}, {-31, 30, 0});
    std::vector<Vec2> points;
    // The kiln's position is read from the open scene, so this has to come after enter.
    for (Vec2 o : GetParam().offsetsFromKiln) points.push_back(find("Glazer").position().xy() + o);
    dragThrough(0, points);
    d.runSeconds(1);
    EXPECT_EQ(itemIn(0), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Drags, GlazingTest,
                         ::testing::Values(Glazing{"LetGoOnTheKiln", {{0, 1}}, "SpiderGlazed"},
                                           Glazing{"PassedOverAndLetGoFarAway", {{0, 1}, {12, -8}}, "SpiderGlazed"},
                                           Glazing{"NeverNearTheKiln", {{8, -6}, {12, -8}}, "Spider"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Drop {
    const char* name;
    int item;
    const char* slot;
    // Where it is let go, from that slot.
    Vec2 offset;
    // The key of the dragged soul's own hollow, not of the slot it is dropped near: the fox's soul
    // beside the owl's hollow is checked by FoxSoulInserted.
    const char* key;
    bool takes;
};

void PrintTo(const Drop& d, std::ostream* os) { *os << d.name; }

class MonumentDropTest : public SoulsTest, public ::testing::WithParamInterface<Drop> {};

// The hollows lie within 5 units of one another: only a point within reach
// of another's hollow but not of its own tells them apart.
TEST_P(MonumentDropTest, ASoulGoesOnlyIntoItsOwnHollow) {
    enter(5, {GetParam().item}, {12, 39, 0});
    dragThrough(0, {find(GetParam().slot).position().xy() + GetParam().offset});
    EXPECT_EQ(store().hasKey(GetParam().key), GetParam().takes);
    // Key and inventory must agree: a soul taken leaves the slot empty, and one refused is still
    // in it.
    EXPECT_EQ(itemIn(0).empty(), GetParam().takes);
}

// The last three points lie 4.84, 4.84 and 4.61 units from the hollow named, so each drop is near
// a hollow that belongs to another soul.
INSTANTIATE_TEST_SUITE_P(
    Hollows, MonumentDropTest,
    ::testing::Values(Drop{"FoxAtItsOwn", kSoulFox, "InsertFoxSoul", {0, 0}, "FoxSoulInserted", true},
                      Drop{"OwlAtItsOwn", kSoulOwl, "InsertOwlSoul", {0, 0}, "OwlSoulInserted", true},
                      Drop{"AstronomerAtItsOwn", kAstronomerSoul, "InsertAstronomerSoul", {0, 0},
                           "AstronomerSoulInserted", true},
                      Drop{"FoxBesideTheOwls", kSoulFox, "InsertOwlSoul", {-3, -3.8f}, "FoxSoulInserted", false},
                      Drop{"OwlBesideTheAstronomers", kSoulOwl, "InsertAstronomerSoul", {3, -3.8f}, "OwlSoulInserted", false},
                      Drop{"AstronomerAboveTheFoxs", kAstronomerSoul, "InsertFoxSoul", {-3.5f, 3}, "AstronomerSoulInserted",
                           false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoulsTest, TheTopRisesOnceWhenTheLastSoulGoesInAndStandsRaisedOnTheNextVisit) {
    // With two souls already in, the astronomer's is the last one and its drop alone completes the
    // monument.
    enter(5, {kAstronomerSoul}, {12, 39, 0}, [](KeyValueStore& s) {
        s.setInt("FoxSoulInserted", 1);
        s.setInt("OwlSoulInserted", 1);
    });
    auto& monument = *find("Monument").getComponent<Monument>();
    const Vec3 restingTop = find("MonumentTop").localPosition();
    EXPECT_FALSE(find("FireLarge").activeSelf());
    EXPECT_TRUE(find("InsertedFoxSoul").activeSelf());
    EXPECT_FALSE(find("InsertedAstronomerSoul").activeSelf());

    dragThrough(0, {find("InsertAstronomerSoul").position().xy()});
    d.runFrames(1);
    EXPECT_TRUE(monument.puzzleCompleted);
    // Half a second in, the top must be strictly between rest and its raised place, with the fire
    // still out; by 1.7 seconds it has arrived and the fire burns.
    d.runSeconds(0.5);
    const Vec3 halfWay = find("MonumentTop").localPosition();
    EXPECT_GT(halfWay.y, restingTop.y);
    EXPECT_LT(halfWay.y, Monument::kRaisedTop.y);
    EXPECT_FALSE(find("FireLarge").activeSelf());
    d.runSeconds(1.2);
    EXPECT_EQ(find("MonumentTop").localPosition(), Monument::kRaisedTop);
    EXPECT_TRUE(find("FireLarge").activeSelf());

    // Only two frames pass after reopening, too few for the rise seen above, so the top must be
    // set in place from the saved keys. The monument is looked up again because the earlier
    // reference belongs to the scene before.
    d.engine().enterScene(5);
    d.runFrames(2);
    EXPECT_EQ(find("MonumentTop").localPosition(), Monument::kRaisedTop);
    EXPECT_TRUE(find("FireLarge").activeSelf());
    EXPECT_TRUE(find("Monument").getComponent<Monument>()->puzzleCompleted);
}

TEST_F(SoulsTest, TheSpiderWalksOnlyToTilesItCanReachAndFacesWhereItGoes) {
    enter(5, {}, {-2, 9, 0});
    auto& spider = *find("Spider").getComponent<SpiderController>();
    // Keeps the spider's own sequences from moving it between the choices made here.
    spider.stopAllSequences();
    for (int n = 0; n < 200; ++n) {
        const Vec3 from = find("Spider").position();
        spider.ChooseNewPosition();
        const Vec3 to = spider.newSpiderPosition;
        // A choice may leave the spider where it is; there is then no direction to check its
        // facing against.
        if (to == from) continue;
        EXPECT_TRUE(TileController::IsThereATile(to)) << to.x << ", " << to.y;
        EXPECT_LT(to.y, SpiderController::kNorthLimit);
        EXPECT_LE(Distance(from.xy(), to.xy()), SpiderController::kReach + 1e-3f);
        EXPECT_TRUE(Path::ClearPath(from.xy(), to.xy(), find("Spider"), false));
        // At angle 0 the spider faces down: heading straight down gives -90 + 90 = 0, and heading
        // right gives 0 + 90 = 90.
        const float facing = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float> + 90;
        // Compares angles by whole turns: an expected -45 against a reading of 315 differs by 360,
        // whose remainder is 0.
        EXPECT_NEAR(std::remainder(find("Spider").localEulerAngles().z - facing, 360.0f), 0, 0.01f);
        // Moves the spider by hand, so the next choice starts from the new place and the 200
        // rounds cover many starting points.
        find("Spider").setPosition(to);
    }
}

TEST_F(SoulsTest, TheOwlHootsEveryFewHundredStepsUntilItIsReleased) {
    enter(3, {}, {2, 10, 0});
    auto* hoots = find("OwlHoots").getComponent<OwlSound>();
    ASSERT_NE(hoots, nullptr);
    EXPECT_GE(hoots->soundTime, OwlSound::kLeastSteps);
    // The upper bound is itself excluded.
    EXPECT_LT(hoots->soundTime, OwlSound::kStepsBelow);

    store().setInt("OwlFinalized", 1);
    d.engine().enterScene(3);
    d.runFrames(2);
    EXPECT_EQ(find("OwlHoots").getComponent<OwlSound>(), nullptr);
    // Asks the scene directly, since it returns a pointer that can be null, while the fixture's
    // find returns a reference.
    EXPECT_EQ(d.scene().find("Owl"), nullptr);
    EXPECT_TRUE(find("OwlSkull").activeSelf());
    EXPECT_TRUE(find("OwlSoul").activeSelf());
}

} // namespace
} // namespace tavi
