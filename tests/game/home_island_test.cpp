// Scene 1 as its files build it: the Home island's surface, barriers and
// kept places, and Tavi walking on it.

#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/store.hpp"
#include "platform/tilemap.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tavi {
namespace {

// A store in memory whose file can be made unwritable at will.
class SwitchableStore final : public CachedStore {
public:
    // Returned directly by saveFailing(), so a test flips it between frames and the next query
    // sees the change; no real write has to fail.
    bool failing = false;
    void flush() override {}
    bool saveFailing() const override { return failing; }

private:
    void onChanged(const std::string&) override {}
    void onDeletedAll() override {}
};

// GoogleTest builds a fresh fixture for each test, so every test begins with its own store and
// driver, while the sprite library is shared by the suite.
class HomeIsland : public ::testing::Test {
protected:
    // Art rasterised as the game does at 1280 x 720, for the whole suite.
    static void SetUpTestSuite() {
        Assets::setSprites(
            std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(720, 20)));
    }
    // The sprite library is a process-wide setting, so it is cleared here to keep it from reaching
    // later suites in the same binary.
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    void SetUp() override {
        SceneFiles::registerAll(d.engine());
        d.engine().enterScene(1);
        d.runFrames(1);
    }

    // Looks up the class-wide pointer on each call and keeps no reference, because entering the
    // scene again inside a test replaces the object. It must not be called before a scene has set
    // the pointer.
    SceneObject& tavi() { return *TaviController::Tavi; }
    Vec2 at() { return tavi().position().xy(); }

    // Must stay declared above the driver: members are initialised in declaration order, and the
    // driver's configuration lambda copies this pointer. The fixture keeps its own share so that a
    // test can switch failing on later.
    std::shared_ptr<SwitchableStore> store = std::make_shared<SwitchableStore>();
    HeadlessDriver d{[this] {
        EngineConfig c;
        c.store = store;
        return c;
    }()};
};

TEST_F(HomeIsland, TaviStartsInTheMeadowOnTheIsland) {
    EXPECT_EQ(at(), (Vec2{-62, 42}));
    EXPECT_EQ(Path::GetSurface(tavi().position()), "HomeIsland");
}

TEST_F(HomeIsland, ThePlacesKeptForLaterAreWalkableGround) {
    struct Place {
        const char* what;
        Vec2 at;
    };
    const Place places[] = {
        {"the tree stone's spot", {-50, 88}}, {"the way north beyond it", {-50, 95}},
        {"the landing", {-50, 104}},          {"the post box's spot", {-50, 50}},
        {"the lake crossing", {-39, 25.5f}},  {"the east shore", {-14, 36}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Path::GetSurface(Vec3(p.at)), "HomeIsland");
    }
    const Tilemap& ground = *d.scene().find("HomeIsland")->getComponent<Tilemap>();
    // Ties the tilemap cell to the lake crossing listed above. Both coordinates are exact in a
    // float, so plain equality holds.
    EXPECT_EQ(ground.cellToWorld({-8, 42, 0}).xy(), (Vec2{-39, 25.5f}));
}

TEST_F(HomeIsland, TapsOffTheIslandOrIntoTheFlowersAreRefused) {
    struct Case {
        const char* what;
        Vec2 target;
    };
    const Case cases[] = {{"the sky west of the meadow", {-85, 45}},
                          {"the sky between the meadow and the glade", {-70, 66}},
                          {"the flower bed", {-70, 38}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both checks are needed. A blocked straight line alone does not mean refusal, since the
        // trail behind the ridge is blocked in the same way and still has a route; only a missing
        // route as well puts the target out of reach.
        EXPECT_FALSE(Path::ClearPath(at(), c.target, tavi(), true));
        EXPECT_EQ(Path::PathFind(at(), c.target), std::nullopt);
    }
}

TEST_F(HomeIsland, SheWalksRoundTheRockRidgeToTheTrail) {
    const Vec2 trail{-56, 66};
    // The direct line must be blocked while a route exists, otherwise the walk below would prove
    // nothing about going round.
    EXPECT_FALSE(Path::ClearPath(at(), trail, tavi(), true));
    ASSERT_TRUE(Path::PathFind(at(), trail).has_value());

    d.tap(trail);
    ASSERT_TRUE(TaviController::TaviMoving);
    const Animator& anim = *tavi().getComponent<Animator>();
    const Animator& marker = *d.scene().find("TapMarker")->getComponent<Animator>();
    d.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "walk");
    EXPECT_EQ(marker.currentStateName(), "ripple");
    // Round the ridge's east end: she never crosses its line.
    for (int i = 0; i < 60 * 10 && TaviController::TaviMoving; ++i) {
        d.runFrames(1);
        // The straight line from (-62, 42) to (-56, 66) would enter this band at x = -62 + 6 * 10
        // / 24 = -59.5, west of the limit, so a walk that cut through the ridge fails here.
        if (at().y > 52 && at().y < 57) {
            EXPECT_GT(at().x, -58.5f);
        }
    }
    // The loop also ends after 600 frames, so this check is what catches a walk that never
    // arrives. The factor 1.5 leaves some slack around the arrival distance.
    EXPECT_LT(Distance(at(), trail), TaviController::kArrivalDistance * 1.5f);
    d.runSeconds(0.5);
    EXPECT_EQ(anim.currentStateName(), "idle");
}

// A saved place she cannot stand on puts her at the scene's start, and she
// walks from there as ever.
TEST_F(HomeIsland, ASavedPlaceOffEverySurfaceIsTheScenesStart) {
    // Taken before the test saves any place, so it is the scene's own start and the fallback for
    // the unusable cases.
    const Vec2 start = at();
    struct Case {
        const char* what;
        Vec2 saved;
        Vec2 expected;
    };
    const Case cases[] = {
        {"on the island", {-50, 50}, {-50, 50}},
        {"in the sky", {-85, 45}, start},
        {"far beyond every island", {1e38f, -1e38f}, start},
        {"at the float's end", {-3.4e38f, 3.4e38f}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both coordinates are written before the scene is entered, because the saved place takes
        // effect on entry. The store outlives each case, so every pass overwrites both keys and
        // inherits nothing from the walk before it.
        d.engine().store().setFloat("TaviXScene1", c.saved.x);
        d.engine().store().setFloat("TaviYScene1", c.saved.y);
        d.engine().enterScene(1);
        d.runFrames(1);
        EXPECT_EQ(at(), c.expected);
        // The object's position and the class-wide one must agree, since other code reads the
        // latter.
        EXPECT_EQ(TaviController::TavisPosition.get().xy(), c.expected);

        const Vec2 target = c.expected + Vec2{0, -4};
        d.tap(target);
        ASSERT_TRUE(TaviController::TaviMoving);
        d.runSeconds(2);
        EXPECT_FALSE(TaviController::TaviMoving);
        EXPECT_LT(Distance(at(), target), TaviController::kArrivalDistance * 1.5f);
    }
}

// Progress that cannot be saved is told to the player once a run.
TEST_F(HomeIsland, TheSaveNoticeShowsOnceARunWhileSavingFailsThenGoes) {
    // Searches the current scene on every call, because the scene is entered again below and a
    // kept pointer would go stale. The lookup has to find the notice while it is inactive too.
    const auto shown = [&] { return d.scene().find("SaveNotice/Notice")->activeInHierarchy(); };
    d.runSeconds(2);
    EXPECT_FALSE(shown());

    store->failing = true;
    d.runFrames(1);
    EXPECT_TRUE(shown());
    const Text* message = d.scene().find("SaveNotice/Notice/Message")->getComponent<Text>();
    EXPECT_NE(message->text.find("cannot be saved"), std::string::npos);
    EXPECT_FALSE(message->raycastTarget); // taps go on to the game
    // Brackets the notice's lifetime: still up about 5.9 seconds after it appeared, gone by about
    // 6.1.
    d.runSeconds(5.9);
    EXPECT_TRUE(shown());
    d.runSeconds(0.2);
    EXPECT_FALSE(shown());

    // Once a run, in this scene or the next, however often saving fails again.
    store->failing = false;
    // One frame with saving in order, so that the next failure is a new one and not the old one
    // continuing.
    d.runFrames(1);
    store->failing = true;
    d.engine().enterScene(1);
    d.runSeconds(1);
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace tavi
