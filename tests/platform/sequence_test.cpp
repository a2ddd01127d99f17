/*
 * Runs coroutine sequences on a component and checks in which frame, and in which order, each step
 * happens. A headless driver advances frames on request, and the sequences append to the host's
 * log, so the log after a given number of frames is the evidence. Starting a sequence runs it up
 * to its first wait at once; later steps need driver frames. The tests also cover stopping,
 * deactivation, destruction and nesting.
 */
#include "platform/headless_driver.hpp"
#include "platform/time.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tavi {
namespace {

using ::testing::ElementsAre;

struct Host : Component {
    std::vector<std::string> log;

    // Logs before each wait, so the first entry appears on starting and the end entry comes count
    // frames later. With count 2, x0 is logged at the start, x1 in frame 1 and x-end in frame 2.
    Sequence Ticker(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            log.push_back(name + std::to_string(i));
            co_await nextFrame();
        }
        log.push_back(name + "-end");
    }
    Sequence Waiter(double secs, bool real) {
        log.push_back("wait@" + std::to_string(Time::frameCount()));
        if (real)
            co_await realSeconds(secs);
        else
            co_await seconds(secs);
        log.push_back("woke@" + std::to_string(Time::frameCount()));
    }
    Sequence Outer() {
        log.push_back("outer-begin");
        co_await Ticker("inner", 2);
        log.push_back("outer-end");
    }
    Sequence Instant() {
        log.push_back("instant");
        co_return;
    }
    Sequence StopsItself() {
        log.push_back("before");
        // Stopping does not cut off the code that is running: the next line still logs, and the
        // sequence is dropped once it reaches its wait.
        stopAllSequences();
        log.push_back("still runs to its wait");
        co_await nextFrame();
        log.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host stays null until scene 0 is entered, which runs this setup, so tests may use it
        // only after SetUp.
        driver.engine().registerScene(0, [this](Scene& s) { host = &s.createObject("Host").addComponent<Host>(); });
        driver.engine().enterScene(0);
    }
    HeadlessDriver driver;
    Host* host = nullptr;
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    host->startSequence(host->Ticker("a", 3));
    EXPECT_THAT(host->log, ElementsAre("a0"));
    driver.runFrames(1);
    EXPECT_THAT(host->log, ElementsAre("a0", "a1"));
    driver.runFrames(5);
    EXPECT_THAT(host->log, ElementsAre("a0", "a1", "a2", "a-end"));
}

TEST_F(SequenceTest, TwoSequencesResumeInTheOrderStarted) {
    host->startSequence(host->Ticker("b", 2));
    host->startSequence(host->Ticker("a", 2));
    driver.runFrames(1);
    // Both first steps run while starting, then one frame resumes both in starting order. The
    // names run against the alphabet so that sorting by name would fail here.
    EXPECT_THAT(host->log, ElementsAre("b0", "a0", "b1", "a1"));
}

TEST_F(SequenceTest, GameTimeWait) {
    // Half a second at 60 frames per second ends on the 30th frame after the wait began.
    host->startSequence(host->Waiter(0.5, false));
    driver.runFrames(29);
    EXPECT_EQ(host->log.size(), 1u);
    driver.runFrames(1);
    EXPECT_THAT(host->log, ElementsAre("wait@0", "woke@30"));
}

TEST_F(SequenceTest, RealTimeWaitIgnoresTimeScale) {
    Time::state().timeScale = 0;
    host->startSequence(host->Waiter(0.1, true));
    host->startSequence(host->Waiter(0.1, false));
    driver.runFrames(12);
    // A tenth of a second at 60 frames per second is 6 frames, so the real-time wait ends in frame
    // 6. Game time stands still at scale 0, so the other wait is still pending after 12 frames.
    EXPECT_THAT(host->log, ElementsAre("wait@0", "wait@0", "woke@6"));
}

TEST_F(SequenceTest, ZeroWaitStillWaitsAFrame) {
    host->startSequence(host->Waiter(0, false));
    EXPECT_EQ(host->log.size(), 1u);
    driver.runFrames(1);
    EXPECT_THAT(host->log, ElementsAre("wait@0", "woke@1"));
}

TEST_F(SequenceTest, StopOneAndStopAll) {
    const SequenceId a = host->startSequence(host->Ticker("a", 5));
    host->startSequence(host->Ticker("b", 5));
    host->stopSequence(a);
    driver.runFrames(1);
    EXPECT_THAT(host->log, ElementsAre("a0", "b0", "b1"));
    host->stopAllSequences();
    driver.runFrames(3);
    EXPECT_THAT(host->log, ElementsAre("a0", "b0", "b1"));
    EXPECT_EQ(driver.scene().sequences().size(), 0u);
}

TEST_F(SequenceTest, StoppedWhenObjectDeactivatedOrDestroyed) {
    host->startSequence(host->Ticker("a", 5));
    host->object().setActive(false);
    driver.runFrames(2);
    // Switching the object on again must not bring the stopped sequence back, hence the single
    // entry in the log.
    host->object().setActive(true);
    driver.runFrames(2);
    EXPECT_THAT(host->log, ElementsAre("a0"));

    host->startSequence(host->Ticker("b", 5));
    host->object().destroy();
    driver.runFrames(1);  // still there during the frame, so it resumes once
    EXPECT_EQ(driver.scene().sequences().size(), 0u);
}

TEST_F(SequenceTest, DisablingTheComponentLeavesSequencesRunning) {
    host->startSequence(host->Ticker("a", 2));
    host->setEnabled(false);
    driver.runFrames(2);
    EXPECT_THAT(host->log, ElementsAre("a0", "a1", "a-end"));
}

TEST_F(SequenceTest, AwaitingANestedSequence) {
    host->startSequence(host->Outer());
    driver.runFrames(3);
    // The nested sequence costs no extra frames: inner0 is logged on starting, inner1 in frame 1,
    // and both endings in frame 2. The third frame adds nothing.
    EXPECT_THAT(host->log, ElementsAre("outer-begin", "inner0", "inner1", "inner-end", "outer-end"));
    // One that never waits returns at once and reports nothing running.
    EXPECT_EQ(host->startSequence(host->Instant()), 0u);
}

TEST_F(SequenceTest, StoppingTheOuterStopsTheNested) {
    const SequenceId outer = host->startSequence(host->Outer());
    host->stopSequence(outer);
    driver.runFrames(3);
    // The outer sequence is suspended inside the nested one here, so stopping it by its own id
    // must also end the inner one.
    EXPECT_THAT(host->log, ElementsAre("outer-begin", "inner0"));
}

TEST_F(SequenceTest, StoppingItselfFinishesTheCurrentStepOnly) {
    host->startSequence(host->StopsItself());
    driver.runFrames(2);
    EXPECT_THAT(host->log, ElementsAre("before", "still runs to its wait"));
}

} // namespace
} // namespace tavi
