// Playing scripts on an engine built in code: what each command does to the
// game and how many frames it takes, and how a failure is reported.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "../platform/recorder.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/headless_driver.hpp"
#include "platform/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_events.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tavi::app {
namespace {

using test::events;
using test::Recorder;

// Plays script text against real engines and checks what reached the game, how many frames it took
// and what a failure says. The fixture registers four small scenes with a host; play parses the
// text and lets a ScriptRunner drive that host, which steps the engine, notes screenshots and
// builds a new engine on a restart. The results are read back from places that outlive an engine:
// the recorder log, the points, the click count and the store, which counts its flushes. Each play
// enters its first scene anew, while the host and its store carry over.
class FlushCountingStore : public CachedStore {
public:
    void flush() override { ++flushes; }
    int flushes = 0;

private:
    void onChanged(const std::string&) override {}
    void onDeletedAll() override {}
};

// Engines one after another over one store, as the game's sessions are.
class TestHost : public ScriptHost {
public:
    explicit TestHost(std::function<void(Engine&)> registerScenes)
        : registerScenes_(std::move(registerScenes)) {
        renew();
    }
    Engine& engine() override { return *engine_; }
    void frame() override {
        engine_->frame(HeadlessDriver::kFrameSeconds);
        // A screenshot asked for before the frame is noted once the frame is done. The exchange
        // empties shot_, so one request gives one entry and a later frame adds none.
        if (!shot_.empty()) screenshots.push_back(std::exchange(shot_, {}));
    }
    void screenshotNextFrame(std::filesystem::path file) override { shot_ = std::move(file); }
    void renew() override {
        // The old engine goes first, while the UiEvents installed on it still exists, and both are
        // gone before new ones are made. The store is left alone, so its values pass to the next
        // engine as saved data do over a restart.
        engine_.reset();
        ui_.reset();
        EngineConfig config;
        config.screenWidth = 800;
        config.screenHeight = 600;
        config.store = store;
        engine_ = std::make_unique<Engine>(config);
        ui_ = std::make_unique<UiEvents>();
        ui_->install(*engine_);
        registerScenes_(*engine_);
        ++sessions;
    }

    std::shared_ptr<FlushCountingStore> store = std::make_shared<FlushCountingStore>();
    int sessions = 0;
    std::vector<std::filesystem::path> screenshots;

private:
    std::function<void(Engine&)> registerScenes_;
    // Declared before engine_ so that it is destroyed after it, the same order as in renew.
    std::unique_ptr<UiEvents> ui_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path shot_;
};

// Where the pointer was at each drag of its object.
struct DragTracker : Component {
    explicit DragTracker(std::vector<Vec2>& points) : points_(points) {}
    void onPointerDown() override { points_.push_back(Input::pointerWorldPoint().xy()); }
    void onPointerDrag() override { points_.push_back(Input::pointerWorldPoint().xy()); }
    void onPointerUp() override { points_.push_back(Input::pointerWorldPoint().xy()); }
    std::vector<Vec2>& points_;
};

// Sets the store key "done" in its tenth per-frame step.
struct Countdown : Component {
    void update() override {
        // Testing for exactly 10 writes the key once: if the store is cleared later, the key does
        // not come back by itself.
        if (++frames_ == 10) Engine::current().store().setInt("done", 1);
    }
    int frames_ = 0;
};

struct Exploder : Component {
    void update() override {
        if (Engine::current().store().hasKey("explode")) throw std::runtime_error("boom");
    }
};

SceneObject& worldBox(Scene& s, const char* name, Vec3 at) {
    auto& o = s.createObject(name);
    o.setLocalPosition(at);
    o.addComponent<BoxCollider2D>();
    return o;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Scene 1: a camera of 100 pixels per unit, a box at (2, 0), a button
    // on a canvas at scale 1 with a box right beneath it; scene 2: a camera;
    // scene 3 does not load.
    void registerScenes(Engine& engine) {
        auto camera = [](Scene& s) {
            auto& cam = s.createObject("Camera");
            cam.setTag("MainCamera");
            // Half the height of the view is 3 units, so 600 pixels show 6 units, which is 100
            // pixels a unit.
            cam.addComponent<Camera>().orthographicSize = 3;
        };
        engine.registerScene(0, camera);
        engine.registerScene(1, [this, camera](Scene& s) {
            camera(s);
            worldBox(s, "Box", {2, 0, 0}).addComponent<Recorder>(log, "box");
            worldBox(s, "Under", {0, -2, 0}).addComponent<Recorder>(log, "under");
            worldBox(s, "Pad", {-2, 0, 0}).addComponent<DragTracker>(points);
            s.createObject("Timer").addComponent<Countdown>();
            s.createObject("Bomb").addComponent<Exploder>();
            s.createObject("Keeper").addComponent<Recorder>(log, "keeper");
            auto& canvas = s.createObject("Canvas");
            canvas.addComponent<Canvas>();
            auto& button = canvas.createChild("Button");
            auto& rt = button.addComponent<RectTransform>();
            rt.setSizeDelta({100, 50});
            // At canvas scale 1, 200 pixels below the centre is 2 units, right over the box Under
            // at y = -2.
            rt.setAnchoredPosition({0, -200});
            button.addComponent<Image>();
            button.addComponent<Button>().addListener([this] { ++clicks; });
        });
        engine.registerScene(2, camera);
        engine.registerScene(3, [](Scene&) { throw std::runtime_error("broken"); });
    }

    std::int64_t play(const std::string& text, int firstScene = 1) {
        const Script script = parseScript(text, "walk.txt", ScriptVocabulary::standard());
        ScriptRunner runner(host);
        runner.play(script, firstScene);
        return runner.framesPlayed();
    }
    std::string failure(const std::string& text, int firstScene = 1) {
        try {
            play(text, firstScene);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }
    std::vector<std::string> pointerEvents(const std::string& who) {
        std::vector<std::string> out;
        for (const auto& e : events(log, who))
            if (e.ends_with(":down") || e.ends_with(":drag") || e.ends_with(":up"))
                out.push_back(e);
        return out;
    }

    // Before the host: the scenes' components write here while they unload.
    std::vector<std::string> log;
    std::vector<Vec2> points;
    int clicks = 0;
    TestHost host{[this](Engine& e) { registerScenes(e); }};
};

// Time becomes frames at 60 a second, rounded up: 0.5 s is 30 and 0.01 s, less than one frame, is
// 1. A drag is a press, its moves and a release: 32 is 1 + 30 + 1, and with 0 seconds one move
// remains, which makes 3. Checks that hold at once and store commands take no frame.
TEST_F(ScriptRunnerTest, EachCommandTakesItsFrames) {
    struct Case {
        const char* line;
        std::int64_t frames;
    } cases[] = {
        {"frames 3", 3},
        {"frames 0", 0},
        {"wait 0.5", 30},
        {"wait 0.01", 1},
        {"wait 0", 0},
        {"until scene == 1", 0},
        {"until key done present", 10},
        {"expect scene == 1", 0},
        {"tap Button", 2},
        {"press Box", 1},
        {"move Box", 1},
        {"release Box", 1},
        {"drag Box world 0 0", 32},
        {"drag Box world 0 0 0", 3},
        {"scene 2", 1},
        {"screenshot shot.png", 1},
        {"pause", 0},
        {"restart", 0},
        {"set-key K int 1", 0},
    };
    for (const auto& c : cases) {
        // An earlier case plays more than ten frames and so leaves the key done behind. Without
        // this, the until would find it and take 0 frames instead of 10.
        host.store->deleteAll();
        EXPECT_EQ(play(c.line), c.frames) << c.line;
    }
}

// The button is 100 wide, so 60 to the right of its centre is outside it and the second tap clicks
// nothing. Under lies beneath the button and must hear nothing of the first.
TEST_F(ScriptRunnerTest, TapOnAUiButtonClicksItAndSparesTheWorldBeneath) {
    play("tap Button\ntap Button +60,0\ntap Box");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pointerEvents("under").empty());
    EXPECT_EQ(pointerEvents("box"), (std::vector<std::string>{"box:down", "box:up"}));
}

// The object pressed keeps the pointer until the release, so the box gets its up at (5, 5), far
// outside it. The press at x = 2.6 misses the box centred at 2, so the release over the box that
// follows gives no second up.
TEST_F(ScriptRunnerTest, PointerStepsReachWorldObjectsThroughTheCamera) {
    play("press Box +0.4,0.4\nmove Box +0.4,0\nrelease world 5 5\npress world 2.6 0\nrelease Box");
    EXPECT_EQ(pointerEvents("box"), (std::vector<std::string>{"box:down", "box:drag", "box:up"}));
}

TEST_F(ScriptRunnerTest, DragMovesInEvenStepsAndReleasesAtTheEnd) {
    play("drag Pad Pad +2,1 0.1");
    ASSERT_EQ(points.size(), 8u); // the press, six moves, the release
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each point is i/6 of the way from (-2, 0) to (0, 1): i = 3 is at (-1, 0.5). The release,
        // i = 7, is capped at 6 because it comes where the last move ended.
        const float t = static_cast<float>(std::min<std::size_t>(i, 6)) / 6;
        EXPECT_NEAR(points[i].x, -2 + 2 * t, 1e-3f) << i;
        EXPECT_NEAR(points[i].y, t, 1e-3f) << i;
    }
}

// At 60 frames a second 0.1 s is six frames, too few for the key that Countdown writes in its
// tenth. The second play has twelve and enters scene 1 anew, so the countdown starts over and
// takes ten.
TEST_F(ScriptRunnerTest, UntilGivesUpAfterItsSeconds) {
    EXPECT_EQ(failure("until key done present 0.1"),
              "walk.txt:1: until key done present 0.1\n  waited 0.1 s: expected key done present, "
              "found absent");
    EXPECT_EQ(host.engine().store().hasKey("done"), false);
    // Ten frames are enough where six were not.
    EXPECT_EQ(play("until key done == 1 0.2"), 10);
}

TEST_F(ScriptRunnerTest, AFailureNamesTheLineAndWhatWasFoundAndStopsThere) {
    EXPECT_EQ(failure("frames 1\n# the key\nexpect key K == 1\nframes 5"),
              "walk.txt:3: expect key K == 1\n  expected key K == 1, found absent");
    EXPECT_EQ(host.engine().store().hasKey("done"), false);
    EXPECT_EQ(failure("tap Nowhere"), "walk.txt:1: tap Nowhere\n  no object 'Nowhere' in scene 1");
}

TEST_F(ScriptRunnerTest, TheGamesExceptionsFailTheLine) {
    EXPECT_EQ(failure("set-key explode int 1\nframes 1"),
              "walk.txt:2: frames 1\n  the game failed: boom");
}

TEST_F(ScriptRunnerTest, SceneSwitchesAtTheEndOfItsFrame) {
    play("scene 2\nexpect scene == 2\nscene 2\nscene 0");
    EXPECT_EQ(host.engine().activeSceneIndex(), 0);
    EXPECT_EQ(failure("scene 7"), "walk.txt:1: scene 7\n  no scene with build index 7");
    EXPECT_EQ(failure("scene 3"),
              "walk.txt:1: scene 3\n  scene 3 did not load: scene 3 failed to load: broken");
    // The first scene is entered before a statement runs, so this message has the file but no line
    // number.
    EXPECT_EQ(failure("frames 1", 3),
              "walk.txt: scene 3 did not load: scene 3 failed to load: broken");
    EXPECT_EQ(failure("frames 1", 9), "walk.txt: no scene with build index 9");
}

TEST_F(ScriptRunnerTest, QuitSavesAsTheGameDoesAndEndsTheRun) {
    play("set-key K int 5\nquit");
    EXPECT_EQ(events(log, "keeper").back(), "keeper:quit");
    EXPECT_EQ(host.store->flushes, 1);
    EXPECT_EQ(host.sessions, 1);
}

TEST_F(ScriptRunnerTest, RestartQuitsThenStartsOverAtSceneZeroOverTheSameStore) {
    // The countdown starts over in the new scene 1, and neither session plays ten frames, so done
    // is absent at the end.
    play("set-key K int 5\nrestart\nexpect scene == 0\nexpect key K == 5\nscene 1\nexpect key done "
         "absent");
    EXPECT_EQ(host.sessions, 2);
    EXPECT_EQ(host.store->flushes, 1);
    const auto keeper = events(log, "keeper");
    const auto quit = std::find(keeper.begin(), keeper.end(), "keeper:quit");
    ASSERT_NE(quit, keeper.end());
    // The first session's keeper saved before its scene went; the second scene's keeper woke after.
    EXPECT_EQ(std::count(keeper.begin(), keeper.end(), "keeper:awake"), 2);
    // find gives back the end of its range when nothing matches, so this says that no disable came
    // before the quit.
    EXPECT_EQ(std::find(keeper.begin(), quit, "keeper:disable"), quit);
}

TEST_F(ScriptRunnerTest, PauseAndResumeReachTheComponents) {
    play("pause\nframes 1\nresume");
    std::vector<std::string> pauses;
    for (const auto& e : events(log, "keeper"))
        if (e.ends_with("pause") || e.ends_with("resume")) pauses.push_back(e);
    EXPECT_EQ(pauses, (std::vector<std::string>{"keeper:pause", "keeper:resume"}));
}

TEST_F(ScriptRunnerTest, StoreCommandsWriteTheStore) {
    play("set-key I int -3\nset-key F float 0.25\nset-key T text \"two words\"\nexpect key T == "
         "\"two words\"");
    EXPECT_EQ(host.store->getInt("I"), -3);
    EXPECT_FLOAT_EQ(host.store->getFloat("F"), 0.25f);
    EXPECT_EQ(host.store->getText("T"), "two words");
    play("store-clear");
    EXPECT_FALSE(host.store->hasKey("I"));
}

TEST_F(ScriptRunnerTest, ScreenshotsGoToTheNextFrameAndTheirFolderIsMade) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tavi-script-shots-" + std::to_string(::getpid()));
    // A folder left from an earlier run would let the check below pass without the command having
    // made it.
    std::filesystem::remove_all(dir);
    play("screenshot " + (dir / "a/b.png").string());
    // The test host notes the path and writes no picture, so the folder can only come from the
    // command itself.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a"));
    EXPECT_EQ(host.screenshots, (std::vector<std::filesystem::path>{dir / "a/b.png"}));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tavi::app
