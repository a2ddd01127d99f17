/*
 * Checks how an animator plays states, transitions and tracks, and what the loader of controller
 * files says about mistakes in them. The playback tests hand JSON text to play(), which parses it,
 * builds a small scene around it and enters that scene; the test then sets parameters, runs a
 * counted number of frames and reads the state's name and the objects the tracks wrote to. The
 * step is fixed at 1/64 s, so expected values come from counting frames: 16 frames are 0.25 s.
 * Parameters take effect when a frame runs, while restart() acts at once. The load-error tests run
 * no frames and compare only the start of the thrown message.
 */
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_controller_file.hpp"
#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/render/graphic.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace tavi {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Exact in binary, so frame counts land exactly on key times.
constexpr double kFrame = 1.0 / 64;

// The message of the error f throws; empty when it throws none.
std::string ErrorOf(const std::function<void()>& f) {
    // Only std::runtime_error is caught. The JSON library's own exceptions do not derive from it,
    // so the loader has to turn them into one or they pass through here and fail the test.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // An empty result cannot start with a non-empty message, so a load that wrongly succeeds fails
    // the StartsWith checks.
    return {};
}

// Collects log lines for as long as it lives. Where it is declared in a test matters: only what is
// logged after that point is counted.
class CapturedLog {
public:
    // The line arrives as a string_view, so it is copied into a string that outlasts the call. The
    // level is dropped; the tests compare text and the number of lines.
    CapturedLog()
        : previous_(Log::setSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); })) {}
    // Puts the earlier sink back before the members go, so nothing is logged into a vector that is
    // already destroyed.
    ~CapturedLog() { Log::setSink(std::move(previous_)); }
    std::vector<std::string> lines;

private:
    // Must stay declared after lines: members are initialised in this order, and initialising this
    // one installs the sink that writes to lines.
    Log::Sink previous_;
};

// An object "Host" with a sprite graphic and the animator, and two children:
// "Shadow" with a graphic and "Light" with nothing.
class AnimationTest : public ::testing::Test {
protected:
    // The sprites carry nothing but a name, which is what the tests compare. "rest" is what the
    // host shows before a clip has set anything.
    AnimationTest() {
        for (const char* name : {"rest", "a", "b", "c"}) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = name;
            sprites[name] = sprite;
        }
    }

    // An unknown name gives a null sprite, which the loader reports as 'sprite "zzz" not found'.
    // The function keeps a pointer to the fixture, so it must not be used after the test ends.
    SpriteResolver resolver() {
        return [this](std::string_view name) -> SpriteRef {
            // The map is keyed by std::string without a transparent comparison, so a string_view
            // has to be converted for the lookup.
            const auto it = sprites.find(std::string(name));
            return it == sprites.end() ? nullptr : it->second;
        };
    }

    // The second argument stands in for a file name and is what the expected load errors and the
    // animator's log lines begin with.
    std::shared_ptr<const AnimatorController> load(std::string_view json) {
        return AnimatorControllerFile::parse(json, "test.anim.json", resolver());
    }

    // Builds and enters a scene that plays the given controller. It may be called several times in
    // one test: scene 0 is registered anew and the pointers below are set to the new objects, so
    // use the reference returned last.
    Animator& play(std::string_view json) {
        // Parsed before the scene is registered, so a mistake in the JSON throws from play()
        // itself and not while the scene is being built.
        auto controller = load(json);
        // The controller is captured by value, so the stored builder shares ownership of it after
        // play() has returned.
        driver.engine().registerScene(0, [this, controller](Scene& s) {
            host = &s.createObject("Host");
            hostSprite = &host->addComponent<SpriteGraphic>();
            hostSprite->sprite = sprites.at("rest");
            shadow = &host->createChild("Shadow").addComponent<Graphic>();
            light = &host->createChild("Light");
            animator = &host->addComponent<Animator>();
            animator->controller = controller;
        });
        // The builder has run by the time this returns; the next line relies on animator being
        // set.
        driver.engine().enterScene(0);
        return *animator;
    }

    // Gives "none" for a null sprite, so a failed comparison prints a word instead of crashing.
    std::string shownSprite() const { return hostSprite->sprite ? hostSprite->sprite->name : "none"; }

    // One frame is 1/64 s of game time, whatever the real time taken.
    HeadlessDriver driver{EngineConfig{}, kFrame};
    std::map<std::string, SpriteRef> sprites;
    // These pointers own nothing: the objects belong to the scene. They are null until play() has
    // been called.
    SceneObject* host = nullptr;
    SpriteGraphic* hostSprite = nullptr;
    Graphic* shadow = nullptr;
    SceneObject* light = nullptr;
    Animator* animator = nullptr;
};

// The same trigger leads idle to walk and back, so a trigger left set after
// its transition would bounce the state straight back.
constexpr const char* kWalk = R"({
  "parameters": {"moving": "trigger", "unused": "trigger"},
  "defaultState": "idle",
  "states": {
    "idle": {"clip": {"length": 1, "loop": true, "tracks": [{"property": "sprite", "keys": [{"time": 0, "sprite": "a"}]}]}},
    "walk": {"clip": {"length": 1, "loop": true, "tracks": [
      {"property": "sprite", "keys": [{"time": 0, "sprite": "b"}]},
      {"property": "localScale", "keys": [{"time": 0, "value": [2, 2, 1]}]}]}}
  },
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"trigger": "moving"}]},
    {"from": "walk", "to": "idle", "conditions": [{"trigger": "moving"}]}
  ]
})";

// A trigger takes the state over in the next frame, and that same frame already shows the new
// state's sprite. The five frames in walk give a trigger that was left set time to lead back to
// idle.
TEST_F(AnimationTest, TriggerFiresOnceAndIsConsumed) {
    Animator& anim = play(kWalk);
    driver.runFrames(3);
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_EQ(shownSprite(), "a");

    anim.setTrigger("moving");
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "walk");
    EXPECT_EQ(shownSprite(), "b");
    driver.runFrames(5);
    EXPECT_EQ(anim.currentStateName(), "walk");

    anim.setTrigger("moving");
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "idle");
}

// A trigger is only acted on when a frame runs, so setting and resetting it between two frames
// leaves no trace.
TEST_F(AnimationTest, ResetTriggerBeforeTheFrameCancelsIt) {
    Animator& anim = play(kWalk);
    anim.setTrigger("moving");
    anim.resetTrigger("moving");
    driver.runFrames(4);
    EXPECT_EQ(anim.currentStateName(), "idle");
}

TEST_F(AnimationTest, TriggerWaitsUntilATransitionUsesIt) {
    // "go" is only read in b, which a reaches at its exit time.
    Animator& anim = play(R"({
      "parameters": {"go": "trigger"},
      "defaultState": "a",
      "states": {"a": {"clip": {"length": 0.5}}, "b": {"clip": {"length": 1}}, "c": {"clip": {"length": 1}}},
      "transitions": [
        {"from": "a", "to": "b", "exitTime": 1},
        {"from": "b", "to": "c", "conditions": [{"trigger": "go"}]}
      ]
    })");
    anim.setTrigger("go");
    // State a lasts 0.5 s, which is 32 frames, and exit time 1 is the clip's end. After 31 frames
    // the clip is at 0.484 s, so the state must still be a.
    driver.runFrames(31);
    EXPECT_EQ(anim.currentStateName(), "a");
    // Frame 32 reaches the exit point and enters b. Although "go" is already set, c is not entered
    // in the same frame.
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "b");
    // The trigger set 32 frames ago was kept while no transition read it, and is used in the first
    // frame after b was entered.
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "c");
}

TEST_F(AnimationTest, BoolConditionsBothWays) {
    Animator& anim = play(R"({
      "parameters": {"open": false, "lit": true},
      "defaultState": "closed",
      "states": {"closed": {"clip": {"length": 1, "loop": true}}, "opened": {"clip": {"length": 1, "loop": true}}},
      "transitions": [
        {"from": "closed", "to": "opened", "conditions": [{"bool": "open", "value": true}, {"bool": "lit", "value": true}]},
        {"from": "opened", "to": "closed", "conditions": [{"bool": "open", "value": false}]}
      ]
    })");
    // The values written in the file are the ones the parameters start with, before any frame has
    // run.
    EXPECT_FALSE(anim.getBool("open"));
    EXPECT_TRUE(anim.getBool("lit"));
    driver.runFrames(2);
    EXPECT_EQ(anim.currentStateName(), "closed");

    // Every condition must hold.
    anim.setBool("lit", false);
    // Now "open" holds and "lit" does not, so a check that was content with any one condition
    // would open here.
    anim.setBool("open", true);
    driver.runFrames(2);
    EXPECT_EQ(anim.currentStateName(), "closed");

    anim.setBool("lit", true);
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "opened");
    // A bool is not consumed: it keeps holding, and the state stays.
    driver.runFrames(3);
    EXPECT_EQ(anim.currentStateName(), "opened");
    EXPECT_TRUE(anim.getBool("open"));

    // The way back asks for false, so a condition has to be compared with its own value and not
    // just tested for being true.
    anim.setBool("open", false);
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "closed");
}

TEST_F(AnimationTest, AnyStateTransitionLeavesEveryStateButNeverRestartsItsTarget) {
    Animator& anim = play(R"({
      "parameters": {"moving": "trigger", "gone": false},
      "defaultState": "idle",
      "states": {"idle": {"clip": {"length": 1}}, "walk": {"clip": {"length": 1}}, "vanish": {"clip": {"length": 1}}},
      "transitions": [
        {"from": "idle", "to": "walk", "conditions": [{"trigger": "moving"}]},
        {"from": "*", "to": "vanish", "conditions": [{"bool": "gone", "value": true}]}
      ]
    })");
    // "gone" stays true from here until the restart, so the any-state transition has its condition
    // met in every frame spent in vanish.
    anim.setBool("gone", true);
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "vanish");
    // The frame that enters vanish leaves its time at 0, and 16 more make 16/64 = 0.25. Had the
    // state been entered again in each frame, the time would still be near 0.
    driver.runFrames(16);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.25f);

    // Restarting also puts "gone" back to false; otherwise idle would go straight to vanish and
    // walk would not be reached. The trigger is set afterwards because a restart clears those too.
    anim.restart();
    anim.setTrigger("moving");
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "walk");
    anim.setBool("gone", true);
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "vanish");
}

// An exit time up to 1 is a point in each pass of a looping clip, while one above 1 is counted
// from the state's start and comes once. The transition also needs "ready", so it leaves at the
// first frame where both hold.
TEST_F(AnimationTest, ExitTime) {
    // A looping one-second clip (64 frames) that may leave at its exit point once "ready".
    struct Case {
        const char* name;
        // Measured in clip lengths: 0.75 of this clip is frame 48.
        float exitTime;
        // How many frames have run when "ready" is set; 0 sets it before the first.
        int readyAtFrame;
        // The frame in which "done" is entered, counted from the start of the scene.
        int leavesAtFrame;
    };
    // With 64 frames to a pass, ready at frame 80 is 1.25 passes in, so the next exit point is
    // 1.75 × 64 = 112. Ready at 56 is 0.875, already past 0.75, so frame 57 leaves. 0.99 × 64 =
    // 63.36 falls between frames, so frame 64 leaves. 1.5 × 64 = 96, and not 32, the middle of the
    // first pass.
    const Case cases[] = {
        {"ready from the start: at the exit point", 0.75f, 0, 48},
        {"ready early in the second pass: at that pass's exit point", 0.75f, 80, 112},
        {"ready after the exit point: at once, the pass is past it", 0.75f, 56, 57},
        {"no frame lands on the point: in the frame that steps over it", 0.99f, 0, 64},
        {"past the end of the first pass: once, not every pass", 1.5f, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json file = nlohmann::json::parse(R"({
          "parameters": {"ready": false},
          "defaultState": "spin",
          "states": {"spin": {"clip": {"length": 1, "loop": true}}, "done": {"clip": {"length": 1}}},
          "transitions": [{"from": "spin", "to": "done", "conditions": [{"bool": "ready", "value": true}]}]
        })");
        file["transitions"][0]["exitTime"] = c.exitTime;
        Animator& anim = play(file.dump());
        driver.runFrames(c.readyAtFrame);
        anim.setBool("ready", true);
        // Stops one frame short, so that leaving too early fails as well as leaving too late. For
        // ready at 56 and leaving at 57 this runs no frames at all.
        driver.runFrames(c.leavesAtFrame - c.readyAtFrame - 1);
        EXPECT_EQ(anim.currentStateName(), "spin");
        driver.runFrames(1);
        EXPECT_EQ(anim.currentStateName(), "done");
    }
}

// The track goes from 0 to 10 in one second, so x shows where in the clip the animator is.
TEST_F(AnimationTest, LoopingClipWrapsAndOtherClipsHoldTheirEnd) {
    struct Case {
        bool loop;
        int frames;
        float x;
    };
    // Looping, 80 frames are 1.25 passes, which wraps to 0.25 and gives 2.5 again. Without the
    // loop, x reaches 10 at frame 64 and is still there at frame 200.
    const Case cases[] = {{true, 16, 2.5f}, {true, 80, 2.5f}, {false, 16, 2.5f}, {false, 64, 10}, {false, 200, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", frames " << c.frames);
        nlohmann::json file = nlohmann::json::parse(R"({"defaultState": "slide", "states": {"slide": {"clip": {"length": 1,
          "tracks": [{"property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]}}}})");
        file["states"]["slide"]["clip"]["loop"] = c.loop;
        Animator& anim = play(file.dump());
        driver.runFrames(c.frames);
        EXPECT_FLOAT_EQ(host->localPosition().x, c.x);
        // This time is neither wrapped nor held at 1: 80 frames give 1.25 and 200 give 3.125, with
        // or without a loop.
        EXPECT_FLOAT_EQ(anim.normalizedTime(), c.frames / 64.0f);
    }
}

TEST_F(AnimationTest, PropertiesInterpolateLinearlyBetweenKeys) {
    play(R"({
      "defaultState": "move",
      "states": {"move": {"speed": 0.5, "clip": {"length": 0.5, "tracks": [
        {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [4, 8, -2]}, {"time": 0.5, "value": [4, 0, 0]}]},
        {"property": "localScale.x", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 3}]},
        {"property": "localEulerAngles.z", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
        {"path": "Shadow", "property": "color", "keys": [{"time": 0.125, "value": [1, 1, 1, 1]}, {"time": 0.5, "value": [0, 0.5, 1, 0]}]}
      ]}}}
    })");
    // Only the x scale has a track. Setting y to 5, away from its usual 1, shows whether the
    // animator writes to channels it was not given.
    host->setLocalScale({1, 5, 1});
    struct Case {
        int frames;
        Vec3 position;
        float scaleX;
        float angle;
        Rgba color;
    };
    // At speed 0.5, 64 frames play 0.5 s of the clip.
    const Case cases[] = {
        {16, {2, 4, -1}, 1.5f, 22.5f, {1, 1, 1, 1}},
        {32, {4, 8, -2}, 2, 45, {2 / 3.0f, 5 / 6.0f, 1, 2 / 3.0f}},
        {48, {4, 4, -1}, 2.5f, 67.5f, {1 / 3.0f, 2 / 3.0f, 1, 1 / 3.0f}},
    };
    // The frames in the cases are totals from the start, so each round runs only the difference
    // from the one before.
    int played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        driver.runFrames(c.frames - played);
        played = c.frames;
        // Frame 16 is 0.125 s into the clip, halfway to the key at 0.25, hence (2, 4, -1). The
        // colour's first key is at 0.125, so frame 16 is still white; at frame 32 a third of its
        // 0.375 s has passed, so red is 2/3 and green 1 - 0.5/3 = 5/6.
        EXPECT_NEAR(host->localPosition().x, c.position.x, 1e-5f);
        EXPECT_NEAR(host->localPosition().y, c.position.y, 1e-5f);
        EXPECT_NEAR(host->localPosition().z, c.position.z, 1e-5f);
        EXPECT_NEAR(host->localScale().x, c.scaleX, 1e-5f);
        // Channels without a track are left alone.
        EXPECT_FLOAT_EQ(host->localScale().y, 5);
        EXPECT_NEAR(host->localEulerAngles().z, c.angle, 1e-4f);
        EXPECT_NEAR(shadow->color.r, c.color.r, 1e-5f);
        EXPECT_NEAR(shadow->color.g, c.color.g, 1e-5f);
        EXPECT_NEAR(shadow->color.b, c.color.b, 1e-5f);
        EXPECT_NEAR(shadow->color.a, c.color.a, 1e-5f);
    }
}

// Sprites and flags have nothing in between: each key holds until the next is reached, and takes
// over in the frame that lands on it.
TEST_F(AnimationTest, SpritesAndActiveFlagsSwitchAtTheirKeyTimes) {
    play(R"({
      "defaultState": "blink",
      "states": {"blink": {"clip": {"length": 0.75, "loop": true, "tracks": [
        {"property": "sprite", "keys": [{"time": 0, "sprite": "a"}, {"time": 0.25, "sprite": "b"}, {"time": 0.5, "sprite": "c"}]},
        {"path": "Light", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}
      ]}}}
    })");
    struct Case {
        int frame;
        const char* sprite;
        bool lightOn;
    };
    // The keys fall on frames 0, 16 and 32 and the clip wraps at 0.75 × 64 = 48. The pairs 15 and
    // 16, 31 and 32, and 47 and 48 stand on either side of a change; frame 64 is frame 16 of the
    // second pass.
    const Case cases[] = {{1, "a", false}, {15, "a", false}, {16, "b", false}, {31, "b", false},
                          {32, "c", true}, {47, "c", true},  {48, "a", false}, {64, "b", false}};
    int played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        driver.runFrames(c.frame - played);
        played = c.frame;
        EXPECT_EQ(shownSprite(), c.sprite);
        EXPECT_EQ(light->activeSelf(), c.lightOn);
    }
}

TEST_F(AnimationTest, TransitionWithDurationBlendsPropertiesAndSwitchesSpritesAtOnce) {
    Animator& anim = play(R"({
      "parameters": {"go": "trigger"},
      "defaultState": "left",
      "states": {
        "left": {"clip": {"length": 1, "tracks": [
          {"property": "localPosition.x", "keys": [{"time": 0, "value": 0}]},
          {"property": "sprite", "keys": [{"time": 0, "sprite": "a"}]}]}},
        "right": {"clip": {"length": 1, "tracks": [
          {"property": "localPosition.x", "keys": [{"time": 0, "value": 10}]},
          {"property": "sprite", "keys": [{"time": 0, "sprite": "b"}]}]}}
      },
      "transitions": [
        {"from": "left", "to": "right", "conditions": [{"trigger": "go"}], "duration": 0.5},
        {"from": "right", "to": "left", "conditions": [{"trigger": "go"}]}
      ]
    })");
    driver.runFrames(2);
    anim.setTrigger("go");
    driver.runFrames(1);
    // The target counts as the current state as soon as the blend begins. The blend's weight is
    // still 0 in this frame, so x stays at 0, but the sprite cannot be mixed and is already b.
    EXPECT_EQ(anim.currentStateName(), "right");
    EXPECT_TRUE(anim.isInTransition());
    EXPECT_FLOAT_EQ(host->localPosition().x, 0);
    EXPECT_EQ(shownSprite(), "b");
    // A trigger set during the blend waits for its end.
    anim.setTrigger("go");
    // 16 frames are 0.25 s of the 0.5 s blend, so x is halfway from 0 to 10. The waiting trigger
    // has not yet moved the state on.
    driver.runFrames(16);
    EXPECT_FLOAT_EQ(host->localPosition().x, 5);
    EXPECT_EQ(anim.currentStateName(), "right");
    // Together with the 16 before, this makes 31 of the blend's 32 frames.
    driver.runFrames(15);
    EXPECT_TRUE(anim.isInTransition());
    // The 32nd frame ends the blend and uses the waiting trigger at once. The way back has no
    // duration, so there is no new blend and x is 0 straight away, without having been shown at
    // 10.
    driver.runFrames(1);
    EXPECT_FALSE(anim.isInTransition());
    EXPECT_EQ(anim.currentStateName(), "left");
    EXPECT_FLOAT_EQ(host->localPosition().x, 0);
}

TEST_F(AnimationTest, RestartReturnsToTheDefaultStateAsFirstTakenUp) {
    Animator& anim = play(R"({
      "parameters": {"moving": "trigger", "hurry": "trigger", "fast": false},
      "defaultState": "idle",
      "states": {
        "idle": {"clip": {"length": 1, "loop": true, "tracks": [{"property": "sprite", "keys": [{"time": 0, "sprite": "a"}, {"time": 0.5, "sprite": "b"}]}]}},
        "walk": {"clip": {"length": 1, "loop": true, "tracks": [
          {"property": "sprite", "keys": [{"time": 0, "sprite": "c"}]},
          {"property": "localScale", "keys": [{"time": 0, "value": [2, 2, 1]}]}]}}
      },
      "transitions": [
        {"from": "idle", "to": "walk", "conditions": [{"trigger": "moving"}]},
        {"from": "idle", "to": "walk", "conditions": [{"trigger": "hurry"}, {"bool": "fast", "value": true}]}
      ]
    })");
    anim.setTrigger("moving");
    driver.runFrames(20);
    ASSERT_EQ(anim.currentStateName(), "walk");
    ASSERT_FLOAT_EQ(host->localScale().x, 2);
    // Nothing leads out of walk, so this trigger stays set. Back in idle it would lead to walk
    // again as soon as "fast" is true.
    anim.setTrigger("hurry");
    anim.setBool("fast", true);

    // No frame runs between this and the checks below, so the restart itself has to apply the
    // default state's first values.
    anim.restart();
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0);
    EXPECT_EQ(shownSprite(), "a");
    // Values only another state animates are back as they were.
    EXPECT_FLOAT_EQ(host->localScale().x, 1);
    EXPECT_FALSE(anim.getBool("fast"));
    // The trigger set before the restart is gone: had it survived, "fast" set
    // again would let it through.
    anim.setBool("fast", true);
    // 40 frames are 0.625 s, past the key at 0.5 s, so showing b proves that idle is playing on
    // after the restart.
    driver.runFrames(40);
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_EQ(shownSprite(), "b");
}

// Switched off, the animator neither advances nor takes transitions, but it still accepts
// triggers. Eight frames pass while it is off and its time stays at 8/64; the trigger set
// meanwhile is used in the first frame after it is on again.
TEST_F(AnimationTest, DisabledAnimatorHoldsItsPlaceAndResumes) {
    Animator& anim = play(kWalk);
    driver.runFrames(8);
    anim.setEnabled(false);
    anim.setTrigger("moving");
    driver.runFrames(8);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 8 / 64.0f);
    EXPECT_EQ(anim.currentStateName(), "idle");
    anim.setEnabled(true);
    driver.runFrames(1);
    EXPECT_EQ(anim.currentStateName(), "walk");
}

TEST_F(AnimationTest, UnknownNamesAtRunTimeAreLoggedOnceEachAndIgnored) {
    Animator& anim = play(kWalk);
    CapturedLog log;
    anim.setTrigger("jump");
    anim.setTrigger("jump");
    anim.resetTrigger("jump");
    // "moving" exists but is a trigger. The call must not set it, or the two frames below would
    // lead to walk.
    anim.setBool("moving", true);
    EXPECT_FALSE(anim.getBool("moving"));
    EXPECT_FALSE(anim.getBool("swim"));
    driver.runFrames(2);
    EXPECT_EQ(anim.currentStateName(), "idle");
    // Seven lines would mean one for each call. "jump" is reported once for its three calls and
    // "moving" once for being both set and read as a bool, with one more for "swim".
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_THAT(log.lines[0], HasSubstr("test.anim.json: animator on 'Host': no parameter 'jump'"));
    EXPECT_THAT(log.lines[1], HasSubstr("'moving' is not a bool"));
    EXPECT_THAT(log.lines[2], HasSubstr("'swim'"));
}

TEST_F(AnimationTest, MissingTargetsAreLoggedOnceAndTheRestStillPlays) {
    // Declared before play(), so that lines written while the scene is being entered are counted
    // too.
    CapturedLog log;
    play(R"({
      "defaultState": "s",
      "states": {"s": {"clip": {"length": 1, "tracks": [
        {"path": "Gone", "property": "localPosition.x", "keys": [{"time": 0, "value": 3}]},
        {"path": "Light", "property": "color.a", "keys": [{"time": 0, "value": 0.5}]},
        {"property": "localPosition.y", "keys": [{"time": 0, "value": 7}]}]}}}
    })");
    // Several frames, so that a report repeated in every frame would push the count above two.
    driver.runFrames(5);
    EXPECT_FLOAT_EQ(host->localPosition().y, 7);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_THAT(log.lines[0], HasSubstr("target 'Gone': no such child object"));
    EXPECT_THAT(log.lines[1], HasSubstr("target 'Light': no graphic"));
}

// A valid file; each load-error case patches one mistake into it.
constexpr const char* kValid = R"({
  "parameters": {"moving": "trigger", "open": false},
  "defaultState": "idle",
  "states": {
    "idle": {"clip": {"length": 1}},
    "walk": {"speed": 1, "clip": {"length": 1, "loop": true, "tracks": [
      {"property": "sprite", "keys": [{"time": 0, "sprite": "a"}, {"time": 0.5, "sprite": "b"}]},
      {"path": "Shadow", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [2, 2, 1]}, {"time": 1, "value": [1, 1, 1]}]}
    ]}}
  },
  "transitions": [
    {"from": "idle", "to": "walk", "conditions": [{"trigger": "moving"}, {"bool": "open", "value": true}]},
    {"from": "walk", "to": "idle", "exitTime": 1}
  ]
})";

// Each message gives the file, then the path to the field with list positions counted from 0, then
// what is wrong.
TEST_F(AnimationTest, LoadErrorsNameTheFileAndTheField) {
    struct Case {
        // A JSON Patch: a list of operations whose paths point into kValid. A path ending in "/-"
        // appends to an array.
        const char* patch;
        // Only the beginning of the message, so the loader may add more after it.
        const char* message;
    };
    // A change can surface in another field than the one patched. Turning track 1 into a sprite
    // track makes its old "value" keys the unknown fields. The added localScale.y track clashes
    // with the whole localScale track on the same child, as overlap is judged by channel and not
    // by the property's name.
    const Case cases[] = {
        {R"([{"op": "remove", "path": "/defaultState"}])", "test.anim.json: defaultState: missing"},
        {R"([{"op": "replace", "path": "/defaultState", "value": "run"}])", "test.anim.json: defaultState: no state \"run\""},
        {R"([{"op": "replace", "path": "/transitions/1/to", "value": "fly"}])",
         "test.anim.json: transitions[1].to: no state \"fly\""},
        {R"([{"op": "replace", "path": "/transitions/0/conditions/0/trigger", "value": "jump"}])",
         "test.anim.json: transitions[0].conditions[0].trigger: no parameter \"jump\""},
        {R"([{"op": "replace", "path": "/transitions/0/conditions/1/bool", "value": "moving"}])",
         "test.anim.json: transitions[0].conditions[1].bool: parameter \"moving\" is not a bool"},
        {R"([{"op": "remove", "path": "/transitions/1/exitTime"}])",
         "test.anim.json: transitions[1]: needs a condition or an exit time"},
        {R"([{"op": "add", "path": "/transitions/1/hasExitTime", "value": false}])",
         "test.anim.json: transitions[1].exitTime: given while hasExitTime is false"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/keys/2/time", "value": 0.5}])",
         "test.anim.json: states.walk.clip.tracks[1].keys[2].time: not after the previous key"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/keys/2/time", "value": 1.5}])",
         "test.anim.json: states.walk.clip.tracks[1].keys[2].time: outside the clip's length"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/keys/1/value", "value": [2, 2]}])",
         "test.anim.json: states.walk.clip.tracks[1].keys[1].value: expected an array of 3 numbers"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/keys/1/value/0", "value": "big"}])",
         "test.anim.json: states.walk.clip.tracks[1].keys[1].value[0]: expected a number"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/0/keys/1/sprite", "value": "zzz"}])",
         "test.anim.json: states.walk.clip.tracks[0].keys[1].sprite: sprite \"zzz\" not found"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/property", "value": "size"}])",
         "test.anim.json: states.walk.clip.tracks[1].property: unknown property \"size\""},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/property", "value": "color.x"}])",
         "test.anim.json: states.walk.clip.tracks[1].property: \"color.x\": channels are rgba"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/property", "value": "sprite"}])",
         "test.anim.json: states.walk.clip.tracks[1].keys[0].value: unknown field"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/path", "value": ""}])",
         "test.anim.json: states.walk.clip.tracks[1].path: expected a non-empty string"},
        {R"([{"op": "replace", "path": "/states/walk/clip/tracks/1/path", "value": "A//B"}])",
         "test.anim.json: states.walk.clip.tracks[1].path: expected child names joined by '/'"},
        {R"([{"op": "remove", "path": "/states/walk/clip/tracks/1/path"}, {"op": "replace", "path": "/states/walk/clip/tracks/0/property", "value": "active"}])",
         "test.anim.json: states.walk.clip.tracks[0].path: the active flag is animated on a child"},
        {R"([{"op": "add", "path": "/states/walk/clip/tracks/-", "value": {"path": "Shadow", "property": "localScale.y", "keys": [{"time": 0, "value": 1}]}}])",
         "test.anim.json: states.walk.clip.tracks[2].property: animated by an earlier track of this clip too"},
        {R"([{"op": "replace", "path": "/states/walk/clip/length", "value": 0}])",
         "test.anim.json: states.walk.clip.length: must be above 0"},
        {R"([{"op": "replace", "path": "/states/walk/speed", "value": -1}])",
         "test.anim.json: states.walk.speed: must not be negative"},
        {R"([{"op": "add", "path": "/states/walk/sped", "value": 2}])", "test.anim.json: states.walk.sped: unknown field"},
        {R"([{"op": "add", "path": "/states/*", "value": {"clip": {"length": 1}}}])",
         "test.anim.json: states.*: \"*\" stands for any state"},
        {R"([{"op": "replace", "path": "/parameters/open", "value": "bool"}])",
         "test.anim.json: parameters.open: expected \"trigger\", or true or false"},
        {R"([{"op": "replace", "path": "/transitions/0/conditions/1", "value": {"bool": "open"}}])",
         "test.anim.json: transitions[0].conditions[1].value: missing"},
    };
    const nlohmann::json valid = nlohmann::json::parse(kValid);
    // The unpatched text must load first, or the errors below could not be put down to the
    // patches. If it does not, the test stops here.
    ASSERT_NO_THROW(load(kValid));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        // patch() returns a changed copy, so the cases do not pile up. It runs outside ErrorOf, so
        // a patch whose path does not fit kValid fails the test instead of passing for a load
        // error.
        const std::string broken = valid.patch(nlohmann::json::parse(c.patch)).dump();
        EXPECT_THAT(ErrorOf([&] { load(broken); }), StartsWith(c.message));
    }
}

TEST_F(AnimationTest, FileErrorsNameTheFile) {
    // The text breaks off in the middle, so this error comes from reading the JSON, before there
    // is a field to name.
    EXPECT_THAT(ErrorOf([&] { load("{\"states\": "); }), StartsWith("test.anim.json: not valid JSON"));

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "animation_test_bad.anim.json";
    // The stream is a temporary and is closed at the end of this statement, so the text is on disk
    // before load() opens the file. All the file lacks is its default state.
    std::ofstream(file) << R"({"states": {"idle": {"clip": {"length": 1}}}})";
    EXPECT_THAT(ErrorOf([&] { AnimatorControllerFile::load(file, resolver()); }),
                StartsWith(file.string() + ": defaultState: missing"));
    // Reached even when the check above fails, since EXPECT_THAT does not end the test, so the
    // file is not left behind.
    std::filesystem::remove(file);

    // For an asset that is not there, the message begins with the name as it was passed in.
    EXPECT_THAT(ErrorOf([&] { AnimatorControllerFile::loadAsset("animations/none.anim.json", resolver()); }),
                StartsWith("animations/none.anim.json: not found"));
}

} // namespace
} // namespace tavi
