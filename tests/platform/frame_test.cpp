// The frame order and the component lifecycle.

#include "platform/camera.hpp"
#include "platform/class_state.hpp"
#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavi {
namespace {

using test::events;
using test::only;
using test::Recorder;
using ::testing::ElementsAre;

class FrameTest : public ::testing::Test {
protected:
    // A scene with a camera at the origin and whatever build adds.
    void enter(std::function<void(Scene&)> build) {
        // The engine keeps this builder beyond the call, so build is captured by value. What build
        // itself captures by reference must live until the scene has been built.
        driver.engine().registerScene(1, [build](Scene& s) {
            auto& cam = s.createObject("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            build(s);
        });
        // Enters at once, unlike loadScene(), which waits for the end of a frame.
        driver.engine().enterScene(1);
    }
    // Declared before driver and so destroyed after it, because the recorders in the driver's
    // scene write into this vector.
    std::vector<std::string> log;
    HeadlessDriver driver;
};

TEST_F(FrameTest, CreationAtEntryFirstFrameBeforePerFrame) {
    enter([&](Scene& s) { s.createObject("A").addComponent<Recorder>(log, "a"); });
    // Entering the scene is enough for awake and enable; start waits for the first frame and comes
    // right before the first update. That first frame has no fixed step.
    EXPECT_THAT(log, ElementsAre("a:awake", "a:enable"));
    driver.runFrames(1);
    EXPECT_THAT(log, ElementsAre("a:awake", "a:enable", "a:start", "a:update", "a:late"));
}

TEST_F(FrameTest, StepsOfOneFrameInOrder) {
    struct Stepper : Recorder {
        using Recorder::Recorder;
        void start() override {
            // The lambda captures nothing and takes self as a parameter, because a coroutine
            // copies its parameters into its own frame. Captures would stay in the temporary
            // lambda, which is gone once this statement ends, while the loop goes on.
            startSequence([](Stepper* self) -> Sequence {
                for (;;) {
                    self->note("sequence");
                    co_await nextFrame();
                }
            }(this));
        }
    };
    enter([&](Scene& s) {
        auto& box = s.createObject("Box");
        // The collider gives the press at the origin something to hit; without it no down step
        // would reach the box.
        box.addComponent<BoxCollider2D>();
        box.addComponent<Stepper>(log, "s");
    });
    // Gets the first frame with its start step out of the way, so the log below holds two ordinary
    // frames.
    driver.runFrames(1);
    log.clear();
    driver.press({0, 0});
    driver.runFrames(2);
    // The press arrives before the fixed step and only in the first frame. The sequence resumes
    // between update and late.
    EXPECT_THAT(only(log, "s:"), ElementsAre("s:down", "s:fixed", "s:update", "s:sequence", "s:late", "s:fixed",
                                             "s:update", "s:sequence", "s:late"));
}

TEST_F(FrameTest, FixedStepsFollowElapsedTime) {
    enter([&](Scene& s) { s.createObject("A").addComponent<Recorder>(log, "a"); });
    driver.runSeconds(1.0);
    // Fixed steps come every 0.02 s and frames every 1/60 s, so at least ten of the sixty frames
    // run no fixed step.
    EXPECT_EQ(only(log, "a:fixed").size(), 50u);
    EXPECT_EQ(only(log, "a:update").size(), 60u);
}

TEST_F(FrameTest, ActivationDuringAFrameRunsFromTheNextFrame) {
    struct Activator : Component {
        SceneObject* target = nullptr;
        // Runs every frame, but activating an active object does nothing: the second frame logs no
        // further enable.
        void update() override { target->setActive(true); }
    };
    enter([&](Scene& s) {
        auto& a = s.createObject("Activator");
        auto& b = s.createObject("Late");
        b.addComponent<Recorder>(log, "b");
        b.setActive(false);
        a.addComponent<Activator>().target = &b;
    });
    EXPECT_TRUE(log.empty());  // inactive objects are not created
    driver.runFrames(1);
    // Awake and enable happen within the activating frame. Start and update wait for the next one,
    // even though the object was created after its activator.
    EXPECT_THAT(log, ElementsAre("b:awake", "b:enable"));
    driver.runFrames(1);
    EXPECT_THAT(log, ElementsAre("b:awake", "b:enable", "b:start", "b:fixed", "b:update", "b:late"));
}

TEST_F(FrameTest, DeactivateAndReactivate) {
    SceneObject* parent = nullptr;
    enter([&](Scene& s) {
        parent = &s.createObject("Parent");
        parent->createChild("Child").addComponent<Recorder>(log, "c");
    });
    driver.runFrames(1);
    log.clear();
    parent->setActive(false);
    // The child keeps its own flag while its parent is off, which is why switching the parent on
    // again brings the child back without touching it.
    EXPECT_FALSE(parent->child(0).activeInHierarchy());
    EXPECT_TRUE(parent->child(0).activeSelf());
    driver.runFrames(1);
    parent->setActive(true);
    driver.runFrames(1);
    // Creation and first frame are not repeated.
    EXPECT_THAT(log, ElementsAre("c:disable", "c:enable", "c:fixed", "c:update", "c:late"));
}

TEST_F(FrameTest, DisabledComponentSkipsStepsButObjectStays) {
    Recorder* r = nullptr;
    enter([&](Scene& s) { r = &s.createObject("A").addComponent<Recorder>(log, "a"); });
    driver.runFrames(1);
    r->setEnabled(false);
    log.clear();
    driver.runFrames(2);
    EXPECT_TRUE(log.empty());
    r->setEnabled(true);
    driver.runFrames(1);
    // events() leaves out per-frame steps such as update, so those are counted separately through
    // only(). Enabling again repeats neither awake nor start.
    EXPECT_THAT(events(log, "a:"), ElementsAre("a:enable"));
    EXPECT_EQ(only(log, "a:update").size(), 1u);
}

TEST_F(FrameTest, RemovalsTakeEffectAtTheEndOfTheFrame) {
    struct Remover : Component {
        SceneObject* victim = nullptr;
        bool sawDuringFrame = false;
        void update() override {
            if (!victim) return;
            victim->destroy();
            // The object was just marked for removal but can still be found until the frame is
            // over.
            sawDuringFrame = object().scene().find("Victim") != nullptr;
            // Cleared so that the next update neither destroys it twice nor follows a pointer to
            // an object that is gone.
            victim = nullptr;
        }
    };
    Remover* remover = nullptr;
    enter([&](Scene& s) {
        auto& victim = s.createObject("Victim");
        victim.addComponent<Recorder>(log, "v");
        victim.createChild("Kid").addComponent<Recorder>(log, "k");
        remover = &s.createObject("Remover").addComponent<Remover>();
        remover->victim = &victim;
    });
    driver.runFrames(1);
    EXPECT_TRUE(remover->sawDuringFrame);
    EXPECT_EQ(driver.scene().find("Victim"), nullptr);
    EXPECT_EQ(driver.scene().find("Kid"), nullptr);
    // Children go with their parent, each with its disable and destroy steps
    // after the rest of the frame.
    EXPECT_THAT(only(log, "v:"), ElementsAre("v:awake", "v:enable", "v:start", "v:update", "v:late", "v:disable",
                                             "v:destroy"));
    EXPECT_THAT(events(log, "k:"), ElementsAre("k:awake", "k:enable", "k:start", "k:disable", "k:destroy"));
}

TEST_F(FrameTest, ComponentRemovalKeepsTheObject) {
    Recorder* r = nullptr;
    SceneObject* a = nullptr;
    enter([&](Scene& s) {
        a = &s.createObject("A");
        r = &a->addComponent<Recorder>(log, "a");
    });
    driver.runFrames(1);
    r->destroy();
    // The mark is set immediately, while the component itself stays until the next frame ends.
    // After that frame r no longer points to anything.
    EXPECT_TRUE(r->destroyed());
    EXPECT_EQ(a->getComponent<Recorder>(), r);  // there until the end of the frame
    driver.runFrames(1);
    EXPECT_EQ(a->components().size(), 0u);
    EXPECT_NE(driver.scene().find("A"), nullptr);
    // The prefix a:d catches both disable and destroy, and shows that each came once.
    EXPECT_THAT(only(log, "a:d"), ElementsAre("a:disable", "a:destroy"));
}

TEST_F(FrameTest, PointerPressDragExitRelease) {
    enter([&](Scene& s) {
        auto& target = s.createObject("Target");
        target.addComponent<BoxCollider2D>();
        target.addComponent<Recorder>(log, "t");
        auto& other = s.createObject("Other");
        other.setPosition({3, 0, 0});
        other.addComponent<BoxCollider2D>();
        other.addComponent<Recorder>(log, "o");
    });
    driver.runFrames(1);
    log.clear();
    driver.press({0, 0});
    driver.runFrames(2);          // held without moving: no drag
    driver.moveTo({0.1f, 0});
    driver.runFrames(1);
    // The drag continues for the pressed object even when the pointer is no longer over it, so
    // this frame gives it both a drag and an exit. The object now under the pointer gets nothing,
    // not even the release.
    driver.moveTo({3, 0});        // leaves the target, over the other
    driver.runFrames(1);
    driver.release();
    driver.runFrames(1);          // the release goes where the press began
    EXPECT_THAT(events(log, "t:"), ElementsAre("t:down", "t:drag", "t:drag", "t:exit", "t:up"));
    EXPECT_THAT(events(log, "o:"), ElementsAre());
}

TEST_F(FrameTest, PressAndReleaseQueuedTogetherAreTwoFrames) {
    enter([&](Scene& s) {
        auto& target = s.createObject("Target");
        target.addComponent<BoxCollider2D>();
        target.addComponent<Recorder>(log, "t");
    });
    driver.press({0, 0});
    // Queued before any frame has run. The release is held back for the second frame, so a quick
    // tap still shows up as a down and a later up.
    driver.release();
    driver.runFrames(1);
    EXPECT_THAT(events(log, "t:"), ElementsAre("t:awake", "t:enable", "t:start", "t:down"));
    driver.runFrames(1);
    EXPECT_THAT(events(log, "t:"), ElementsAre("t:awake", "t:enable", "t:start", "t:down", "t:up"));
}

TEST_F(FrameTest, PauseAndQuitReachLiveComponents) {
    enter([&](Scene& s) {
        s.createObject("A").addComponent<Recorder>(log, "a");
        auto& off = s.createObject("Off");
        off.setActive(false);
        off.addComponent<Recorder>(log, "off");
    });
    // No frame has run yet, so the log has no start step: being awake and enabled is enough to
    // receive these calls. The inactive object was never awakened and is passed over.
    driver.engine().applicationPause(true);
    driver.engine().applicationPause(false);
    driver.engine().applicationQuit();
    EXPECT_THAT(only(log, "a:"), ElementsAre("a:awake", "a:enable", "a:pause", "a:resume", "a:quit"));
    EXPECT_TRUE(only(log, "off:").empty());
}

int classWideCounter = 0;
// Registers the lambda when the program loads and runs it at each reset. It sets 3 instead of 0,
// so a reset can be told from plain zero initialisation.
const ClassStateReset resetCounter{[] { classWideCounter = 3; }};

TEST_F(FrameTest, SceneChangesAtEndOfFrameKeepingClassWideState) {
    driver.engine().registerScene(2, [&](Scene& s) { s.createObject("Second").addComponent<Recorder>(log, "2"); });
    enter([&](Scene& s) { s.createObject("First").addComponent<Recorder>(log, "1"); });
    EXPECT_EQ(classWideCounter, 3);  // a new engine restores class-wide fields
    // A value other than 3, so the check after the scene change can tell a kept value from a reset
    // one.
    classWideCounter = 10;
    // Only a request: the index stays 1 until the frame ends. The first scene completes that
    // frame, then is disabled and destroyed before the second one awakes.
    driver.engine().loadScene(2);
    EXPECT_EQ(driver.engine().activeSceneIndex(), 1);
    driver.runFrames(1);
    EXPECT_EQ(driver.engine().activeSceneIndex(), 2);
    EXPECT_EQ(classWideCounter, 10);
    EXPECT_THAT(log, ElementsAre("1:awake", "1:enable", "1:start", "1:update", "1:late", "1:disable", "1:destroy",
                                 "2:awake", "2:enable"));
    ClassState::resetAll();
    EXPECT_EQ(classWideCounter, 3);
}

TEST_F(FrameTest, BackgroundLoadSetsDoneWhenEntered) {
    driver.engine().registerScene(2, [](Scene& s) { s.createObject("Second"); });
    struct Loader : Component {
        std::shared_ptr<const SceneLoad> load;
        void update() override {
            // Asks once and keeps the handle; without the test, each update would request another
            // load.
            if (!load) load = Engine::current().loadSceneAsync(2);
        }
    };
    Loader* loader = nullptr;
    enter([&](Scene& s) { loader = &s.createObject("Loader").addComponent<Loader>(); });
    driver.runFrames(1);
    // Copies the shared pointer, because the loader goes away with its scene and loader must not
    // be used after the second frame.
    auto load = loader->load;
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone);  // requested in this frame: one frame of loading follows
    EXPECT_EQ(driver.engine().activeSceneIndex(), 1);
    driver.runFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(driver.engine().activeSceneIndex(), 2);
}

TEST_F(FrameTest, SceneThatFailsToBuildIsNeverEntered) {
    driver.engine().registerScene(3, [&](Scene& s) {
        s.createObject("Half").addComponent<Recorder>(log, "h");
        // Thrown after the recorder was added, so the scene is already half built. The empty log
        // shows that its component was never awakened, and the failure does not escape from
        // runFrames().
        throw std::runtime_error("broken.json: field x");
    });
    enter([](Scene&) {});
    driver.engine().loadScene(3);
    driver.runFrames(1);
    EXPECT_EQ(driver.engine().activeSceneIndex(), 1);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace tavi
