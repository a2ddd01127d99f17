// Tavi's walking: taps to walks, one way point round a wall, the harp
// melody of the tap marker, the lock cutting a walk short, her facing and
// her saved place in the scene.

#include "path_fixture.hpp"

#include "interaction/interaction_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller_file.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/load_context.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace tavi {
namespace {

using ::testing::HasSubstr;

// A stride takes 0.3 seconds and is not cut short. At its end walk starts over if `moving` was set
// again, which is why that transition stands before the one to idle; otherwise she stands. Tests
// that wait for idle must allow a whole stride.
constexpr const char* kTaviAnimation = R"({
  "parameters": {"moving": "trigger"},
  "defaultState": "idle",
  "states": {"idle": {"clip": {"length": 1, "loop": true}}, "walk": {"clip": {"length": 0.3}}},
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"trigger": "moving"}]},
    {"from": "walk", "to": "walk", "conditions": [{"trigger": "moving"}], "exitTime": 1},
    {"from": "walk", "to": "idle", "exitTime": 1}]})";

// Starts hidden, so finding it in "shown" proves that the trigger was fired. It hides again by
// itself after half a second.
constexpr const char* kMarkerAnimation = R"({
  "parameters": {"TaviMoving": "trigger"},
  "defaultState": "hidden",
  "states": {"hidden": {"clip": {"length": 1}}, "shown": {"clip": {"length": 0.5}}},
  "transitions": [
    {"from": "hidden", "to": "shown", "conditions": [{"trigger": "TaviMoving"}]},
    {"from": "shown", "to": "hidden", "exitTime": 1}]})";

std::shared_ptr<const AnimatorController> controller(const char* json) {
    // The clips above name no pictures, so the lookup can answer with an empty one.
    return AnimatorControllerFile::parse(json, "test",
                                         [](std::string_view) { return SpriteRef{}; });
}

struct TaviOptions {
    int sceneNum = 1;
    int minMelody = 0;
    int maxMelody = 7;
    Vec3 start{0, 0, 0.5f};
    std::shared_ptr<KeyValueStore> store;

    // Rows are drawn from `min` up to but not including `max`, so melodies(5, 6) always gives row
    // 5.
    static TaviOptions melodies(int min, int max) {
        TaviOptions o;
        o.minMelody = min;
        o.maxMelody = max;
        return o;
    }
};

// An island 60 units across with Tavi in the middle and a marker with three
// harp sources, seen by a camera of the game's zoom.
class TaviWorld {
public:
    static constexpr int kMarkerSources = 3;

    explicit TaviWorld(TaviOptions options = {}) : world_(config(options)) {
        // Each note gets a clip object of its own, all silent, so a test can tell which note was
        // played by comparing the clip.
        for (int i = 0; i < TaviController::kNoteCount; ++i)
            notes_[static_cast<std::size_t>(i)] = std::make_shared<AudioClip>(
                "note" + std::to_string(i), 1, 8000, std::vector<std::int16_t>(8000));
        auto& camera = scene().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.setLocalPosition({0, 0, -10});
        camera.addComponent<Camera>().orthographicSize = 20;
        world_.surface("SurfaceA", {-30, -18}, {30, 18});

        marker_ = &scene().createObject("Marker");
        // A depth unlike Tavi's 0.5, so a test can see that moving the marker keeps its own z.
        marker_->setLocalPosition({0, 0, 0.25f});
        for (int i = 0; i < kMarkerSources; ++i)
            sources_.push_back(&marker_->addComponent<AudioSource>());
        markerAnim_ = &marker_->addComponent<Animator>();
        markerAnim_->controller = controller(kMarkerAnimation);

        // Made inactive so the controller wakes with its scene values set.
        auto& tavi = scene().createObject("Tavi");
        tavi.setActive(false);
        tavi.setLocalPosition(options.start);
        sprite_ = &tavi.addComponent<SpriteRenderer>();
        anim_ = &tavi.addComponent<Animator>();
        anim_->controller = controller(kTaviAnimation);
        auto& box = tavi.addComponent<BoxCollider2D>();
        box.size = {1.5f, 4};
        // The box reaches from 0 to 4 above her position, which puts the position at her feet.
        box.offset = {0, 2};
        tavi_ = &tavi.addComponent<TaviController>();
        tavi_->sceneNum = options.sceneNum;
        tavi_->minMelody = options.minMelody;
        tavi_->maxMelody = options.maxMelody;
        tavi_->positionHightlighter = marker_;
        tavi_->highlightAnim = markerAnim_;
        tavi_->harpSounds = notes_;
        tavi.setActive(true);
        // The first frame, so tests begin with the animators and the controller already running.
        driver().runFrames(1);
    }

    HeadlessDriver& driver() { return world_.driver(); }
    Scene& scene() { return world_.scene(); }
    test::PathWorld& world() { return world_; }
    TaviController& tavi() { return *tavi_; }
    SceneObject& marker() { return *marker_; }
    Animator& anim() { return *anim_; }
    Animator& markerAnim() { return *markerAnim_; }
    SpriteRenderer& sprite() { return *sprite_; }
    AudioSource& source(int i) { return *sources_.at(static_cast<std::size_t>(i)); }
    const AudioClipRef& note(Notes n) const { return notes_[static_cast<std::size_t>(n)]; }
    Vec2 position() const { return tavi_->object().position().xy(); }

    // Runs until she stands still, at most the given time.
    void walkOut(double maxSeconds = 10) {
        // Gives up quietly when the time is over, so the caller still has to check that she
        // stopped.
        for (double t = 0; t < maxSeconds && TaviController::TaviMoving;
             t += HeadlessDriver::kFrameSeconds)
            driver().runFrames(1);
    }

private:
    static EngineConfig config(const TaviOptions& options) {
        EngineConfig c;
        c.store = options.store;
        return c;
    }

    // Declared first so that it is built before everything the constructor adds to its scene. The
    // raw pointers below point into that scene and are not owned here.
    test::PathWorld world_;
    std::array<AudioClipRef, TaviController::kNoteCount> notes_;
    TaviController* tavi_ = nullptr;
    SceneObject* marker_ = nullptr;
    Animator* anim_ = nullptr;
    Animator* markerAnim_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
    std::vector<AudioSource*> sources_;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(TaviControllerWalk, ATapOnTheGroundWalksHerThereAtSevenUnitsASecond) {
    TaviWorld w;
    w.driver().tap({14, 0});
    EXPECT_TRUE(TaviController::TaviMoving);
    EXPECT_FALSE(w.tavi().TaviMovingInTwoParts);
    w.driver().runSeconds(1);
    // The release frame took her first step already.
    EXPECT_NEAR(w.position().x, 7 + 7 * HeadlessDriver::kFrameSeconds, 0.01f);
    w.walkOut();
    EXPECT_FALSE(TaviController::TaviMoving);
    // She may stop a little short of the point, so the check allows the arrival distance and no
    // exact match.
    EXPECT_NEAR(w.position().x, 14, TaviController::kArrivalDistance);
    EXPECT_EQ(w.tavi().object().position().z, 0.5f);
    expectNear(TaviController::TavisPosition->xy(), w.position());
}

TEST(TaviControllerWalk, TapsThatLeadNowhereAreIgnored) {
    struct Case {
        const char* what;
        bool walkFirst;
        Vec2 tap;
    };
    // The pen below is a surface of its own from (12, -3) to (18, 3), and (15, 0) lies in its
    // middle. The near tap is about 0.7 units from where she stands.
    const Case cases[] = {
        {"closer than one unit", false, {0.5f, 0.5f}},
        {"into a walled pen, standing", false, {15, 0}},
        {"into a walled pen, while she walks", true, {15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaviWorld w;
        w.world().surface("Pen", {12, -3}, {18, 3}, "Tiles");
        if (c.walkFirst) w.driver().tap({-10, 5});
        // Read after the optional first walk, so the comparisons below show that the refused tap
        // left the running walk, its target, the melody and the marker alone.
        const int notes = w.tavi().currSound;
        const Vec3 target = TaviController::newPosition;
        const Vec3 marker = w.marker().position();
        w.driver().tap(c.tap);
        EXPECT_EQ(TaviController::TaviMoving, c.walkFirst);
        EXPECT_EQ(TaviController::newPosition, target);
        EXPECT_EQ(w.tavi().currSound, notes);
        EXPECT_EQ(w.marker().position(), marker);
    }
}

TEST(TaviControllerWalk, AWallIsPassedThroughOneWayPointWithOneNote) {
    TaviWorld w;
    // A thin wall across the straight line to (10, 0), open above and below. The way point comes
    // out at y -3.125, just under its lower end at -3.
    w.world().region("Wall", "Tiles", {4.9f, -3}, {5.1f, 3});
    w.driver().tap({10, 0});
    ASSERT_TRUE(w.tavi().TaviMovingInTwoParts);
    // While she goes to the way point, newPosition holds that point and the tapped one waits in
    // newPosSecondPart. The marker already stands where the player tapped.
    expectNear(TaviController::newPosition->xy(), {5, -3.125f});
    expectNear(w.tavi().newPosSecondPart, {10, 0}, 0.01f);
    expectNear(w.marker().position().xy(), {10, 0}, 0.01f);
    EXPECT_EQ(w.marker().position().z, 0.25f);
    EXPECT_EQ(w.tavi().currSound, 1);

    // On to the tapped point after the way point, without a second note.
    float lowest = 0;
    // The cap on frames turns a walk that never ends into a failed check instead of a test that
    // hangs.
    for (int i = 0; i < 600 && TaviController::TaviMoving; ++i) {
        w.driver().runFrames(1);
        lowest = std::min(lowest, w.position().y);
    }
    // She may turn towards the second point a little before reaching the way point, so the limit
    // is looser than -3.125.
    EXPECT_LT(lowest, -2.7f);
    EXPECT_FALSE(TaviController::TaviMoving);
    expectNear(w.position(), {10, 0}, TaviController::kArrivalDistance);
    EXPECT_EQ(w.tavi().currSound, 1);
    // Source 1 would have played a second note; it was never given a clip.
    EXPECT_EQ(w.source(1).clip(), nullptr);
}

TEST(TaviControllerWalk, TakingTheLockStopsHerOnTheNextFrame) {
    TaviWorld w;
    w.driver().tap({20, 0});
    w.driver().runSeconds(0.3);
    EXPECT_EQ(w.anim().currentStateName(), "walk");
    // Set directly, without an overlay, so nothing but the lock can be what stops her.
    InteractionController::TaviInteracting = true;
    w.driver().runFrames(1);
    EXPECT_FALSE(TaviController::TaviMoving);
    const Vec2 stopped = w.position();
    w.driver().runSeconds(0.5);
    EXPECT_EQ(w.position(), stopped);
    // The stride under way ends and she stands.
    EXPECT_EQ(w.anim().currentStateName(), "idle");

    // Taps do not walk her while the lock is held.
    w.driver().tap({-10, 0});
    EXPECT_FALSE(TaviController::TaviMoving);
    // Still the one note of the first tap: a tap during the lock must not move the melody on.
    EXPECT_EQ(w.tavi().currSound, 1);
    // The lock is static and would outlive this test, so it is given back here.
    InteractionController::TaviInteracting = false;
}

TEST(TaviControllerWalk, HerWalkingAnimationLastsAsLongAsTheWalk) {
    TaviWorld w;
    EXPECT_EQ(w.anim().currentStateName(), "idle");
    // Three seconds at seven units a second, about ten strides, so the walk clip has to start over
    // many times without a frame of idle between.
    w.driver().tap({-21, 0});
    w.driver().runFrames(1);
    while (TaviController::TaviMoving) {
        EXPECT_EQ(w.anim().currentStateName(), "walk") << "at x " << w.position().x;
        w.driver().runFrames(1);
    }
    // A little more than one stride, since the last one may have only just begun.
    w.driver().runSeconds(0.35);
    EXPECT_EQ(w.anim().currentStateName(), "idle");
}

TEST(TaviControllerWalk, SheFacesLeftExactlyWhenTheTargetLiesToHerLeft) {
    TaviWorld w;
    struct Step {
        Vec2 target;
        bool flipped;
    };
    // No frame runs between the steps, so she stays at x 0 throughout. The target straight above
    // follows one to the left, which shows that an equal x turns her back to the right.
    for (const Step& s :
         {Step{{-10, 0}, true}, Step{{0, 10}, false}, Step{{-10, 0}, true}, Step{{10, 0}, false}}) {
        w.tavi().StartMoving(s.target, {}, false);
        EXPECT_EQ(w.sprite().flipX, s.flipped) << s.target.x << ", " << s.target.y;
    }
}

TEST(TaviControllerWalk, ATargetWithinArrivalDistanceEndsTheWalkWithoutAStep) {
    TaviWorld w;
    // No frame is run here: StartMoving() itself has to see that she is there already.
    w.tavi().StartMoving({0.39f, -0.39f}, {}, false);
    EXPECT_FALSE(TaviController::TaviMoving);
    EXPECT_EQ(w.position(), (Vec2{0, 0}));
}

TEST(TaviControllerWalk, AFrameOfSecondsStillEndsTheWalk) {
    TaviWorld w;
    w.tavi().StartMoving({10, 0}, {}, false);
    // At seven units a second this one frame would carry her 21 units, past the target at 10. She
    // has to land on it exactly and not swing to and fro around it.
    w.driver().engine().frame(3.0);
    w.driver().runFrames(1);
    EXPECT_FALSE(TaviController::TaviMoving);
    EXPECT_EQ(w.position(), (Vec2{10, 0}));
}

TEST(TaviControllerMelody, TenTapsPlayARowThenTheFirstNoteOfANewRow) {
    // Row 5 only, so the tenth note shows the melody started again.
    TaviWorld w(TaviOptions::melodies(5, 6));
    using N = Notes;
    // A row has nine notes; the tenth here is the first one again.
    const Notes expected[] = {N::C3, N::H2,  N::G2, N::G2s, N::A2s,
                              N::C3, N::G2s, N::G2, N::F2,  N::C3};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The taps alternate between far points, because one less than a unit from her would be
        // ignored and play nothing.
        const Vec2 tap = i % 2 ? Vec2{-8, 3} : Vec2{8, -3};
        w.driver().tap(tap);
        // Round the marker's sources: consecutive notes ring together.
        AudioSource& played = w.source(i % TaviWorld::kMarkerSources);
        EXPECT_EQ(played.clip(), w.note(expected[i]));
        EXPECT_TRUE(played.isPlaying());
        expectNear(w.marker().position().xy(), tap, 0.01f);
        // The animator takes up the trigger during a frame, so the marker's state is read after
        // one.
        w.driver().runFrames(1);
        EXPECT_EQ(w.markerAnim().currentStateName(), "shown");
    }
    // Ten taps are a full row of nine and one note of the next.
    EXPECT_EQ(w.tavi().currSound, 1);
}

TEST(TaviControllerMelody, EveryNewRowIsDrawnFromTheScenesRange) {
    TaviWorld w(TaviOptions::melodies(2, 5));
    // Twelve rows of nine notes, to give the drawing several chances to leave the range. The
    // marker is called directly, so no walk is needed.
    for (int i = 0; i < 9 * 12; ++i) {
        w.tavi().highlightClickedArea({});
        ASSERT_GE(w.tavi().currMelody, 2);
        ASSERT_LT(w.tavi().currMelody, 5);
    }
}

TEST(TaviControllerSavedPosition, OnlyKeysOfHerOwnSceneMoveHer) {
    struct Case {
        const char* what;
        int sceneNum;
        std::vector<std::pair<const char*, float>> keys;
        Vec3 expected;
    };
    // The x key decides whether a place was saved at all. Without it she stays at her start even
    // if y is stored; with x alone, y becomes 0 and does not keep the 2 she started with. Her z is
    // kept in all cases.
    const Case cases[] = {
        {"her scene's keys",
         2,
         {{"TaviXScene2", 5.5f}, {"TaviYScene2", -3.25f}},
         {5.5f, -3.25f, 0.5f}},
        {"another scene's keys",
         1,
         {{"TaviXScene2", 5.5f}, {"TaviYScene2", -3.25f}},
         {-4, 2, 0.5f}},
        {"only the y key", 2, {{"TaviYScene2", -3.25f}}, {-4, 2, 0.5f}},
        {"only the x key", 2, {{"TaviXScene2", 5.5f}}, {5.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_shared<MemoryStore>();
        for (const auto& [key, value] : c.keys)
            store->setFloat(key, value);
        TaviOptions options;
        options.sceneNum = c.sceneNum;
        options.start = {-4, 2, 0.5f};
        // Filled before the world is built, because she looks up her place when she wakes.
        options.store = store;
        TaviWorld w(options);
        EXPECT_EQ(w.tavi().object().position(), c.expected);
        // The static copy has to follow as well, since other objects read her place from there.
        EXPECT_EQ(TaviController::TavisPosition, c.expected);
    }
}

TEST(TaviControllerSceneFile, BadValuesAreLoadErrorsNamingTheField) {
    struct Case {
        const char* fields;
        const char* field;
    };
    const Case cases[] = {
        {R"("harpSounds": ["harp_C2"])", "TaviController.harpSounds"},
        {R"("maxMelody": 9)", "TaviController.maxMelody"},
        {R"("minMelody": -1)", "TaviController.minMelody"},
        {R"("positionHightlighter": "NoSuchMarker")", "TaviController.positionHightlighter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A fresh scene for each case, with Tavi as its single object, so the marker's name cannot
        // be found.
        Scene scene(1);
        const std::string json = std::string(R"({"objects": [{"name": "Tavi", "components": [)") +
                                 R"({"type": "TaviController", )" + c.fields + "}]}]}";
        try {
            SceneFiles::loadText(json, "tavi.json", scene);
            // Reached only if the bad value was accepted; it keeps a load without an error from
            // passing unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr("tavi.json"));
            // The message has to give type and field as well as the file, so that whoever edits
            // the content can find the value.
            EXPECT_THAT(e.what(), HasSubstr(c.field));
        }
    }
}

} // namespace
} // namespace tavi
