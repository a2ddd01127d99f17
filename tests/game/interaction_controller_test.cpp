// The interaction lock: stacked and one-frame locks, and releases that wait
// for the end of the frame.

#include "interaction/interaction_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/headless_driver.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tavi {
namespace {

using IC = InteractionController;

enum class Op { Take, TakeNoDouble, Release, Temporarily };

struct Frame {
    std::vector<Op> ops;
    // What a per-frame step running after the ops sees, and the end of the frame.
    bool lockedDuring;
    bool lockedAfter;
    bool taviColliderOn;
};

struct LockCase {
    const char* name;
    std::vector<Frame> frames;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

// Runs the ops of each frame in its per-frame step.
struct Operator : Component {
    const std::vector<Frame>* frames = nullptr;
    std::size_t frame = 0;
    void update() override {
        for (Op op : (*frames)[frame].ops) switch (op) {
            case Op::Take: IC::SetTaviInteractingTrue(false, false); break;
            case Op::TakeNoDouble: IC::SetTaviInteractingTrue(false, true); break;
            case Op::Release: IC::SetTaviInteractingFalse(); break;
            case Op::Temporarily: IC::SetTaviInteractingTemporarily(); break;
            }
        ++frame;
    }
};

// Attached after the operator: a handler later in the same frame.
struct Probe : Component {
    std::vector<bool> seen;
    void update() override { seen.push_back(IC::TaviInteracting); }
};

class LockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockTest, LockAcrossFrames) {
    const LockCase& c = GetParam();
    HeadlessDriver driver;
    Operator* op = nullptr;
    Probe* probe = nullptr;
    BoxCollider2D* taviCollider = nullptr;
    driver.engine().registerScene(1, [&](Scene& s) {
        s.createObject("Interaction").addComponent<InteractionController>();
        auto& tavi = s.createObject("Tavi");
        taviCollider = &tavi.addComponent<BoxCollider2D>();
        TaviController::Tavi = &tavi;
        auto& o = s.createObject("Driver");
        op = &o.addComponent<Operator>();
        probe = &o.addComponent<Probe>();
    });
    driver.engine().enterScene(1);
    op->frames = &c.frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        driver.runFrames(1);
        const Frame& f = c.frames[i];
        EXPECT_EQ(probe->seen.back(), f.lockedDuring) << "frame " << i + 1 << ", during";
        EXPECT_EQ(IC::TaviInteracting, f.lockedAfter) << "frame " << i + 1 << ", after";
        EXPECT_EQ(taviCollider->enabled(), f.taviColliderOn) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    InteractionLock, LockTest,
    ::testing::Values(
        // An overlay, then text slides opened from it: one release frees.
        LockCase{"SlidesOverAnOverlay",
                 {{{Op::Take}, true, true, false}, {{Op::TakeNoDouble}, true, true, false},
                  {{Op::Release}, true, false, true}}},
        LockCase{"StackedTakeNeedsTwoReleases",
                 {{{Op::Take}, true, true, false}, {{Op::Take}, true, true, false},
                  {{Op::Release}, true, true, false}, {{Op::Release}, true, false, true}}},
        LockCase{"TakeThenReleaseInOneFrame", {{{Op::Take, Op::Release}, true, false, true}, {{}, false, false, true}}},
        // The release gave Tavi her collider back; the later take finds the
        // lock held and leaves it so.
        LockCase{"ReleaseThenTakeInOneFrame",
                 {{{Op::Take}, true, true, false}, {{Op::Release, Op::Take}, true, true, true},
                  {{}, true, true, true}}},
        LockCase{"TemporarilyWhileFree", {{{Op::Temporarily}, true, false, true}, {{}, false, false, true}}},
        LockCase{"TemporarilyEndsAPendingRelease",
                 {{{Op::Take}, true, true, false}, {{Op::Release, Op::Temporarily}, true, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InteractionControllerTest, JustStartedLastsUntilTheEndOfTheTakingFrame) {
    HeadlessDriver driver;
    driver.engine().registerScene(1, [](Scene& s) { s.createObject("Interaction").addComponent<InteractionController>(); });
    driver.engine().enterScene(1);
    driver.runFrames(1);
    EXPECT_FALSE(IC::interactionJustStarted);
    IC::SetTaviInteractingTrue(false, false);
    EXPECT_TRUE(IC::interactionJustStarted);
    driver.runFrames(1);
    EXPECT_FALSE(IC::interactionJustStarted);
    // Taking a lock that is already held starts nothing.
    IC::SetTaviInteractingTrue(false, true);
    EXPECT_FALSE(IC::interactionJustStarted);
}

TEST(InteractionControllerTest, ANewSceneStartsFree) {
    HeadlessDriver driver;
    for (int index : {1, 2})
        driver.engine().registerScene(index, [](Scene& s) { s.createObject("Interaction").addComponent<InteractionController>(); });
    driver.engine().enterScene(1);
    driver.runFrames(1);
    IC::SetTaviInteractingTrue(false, false);
    IC::SetTaviInteractingTrue(false, false);
    driver.engine().loadScene(2);
    driver.runFrames(2);
    EXPECT_FALSE(IC::TaviInteracting);
    EXPECT_FALSE(IC::doubleInteraction);
}

} // namespace
} // namespace tavi
