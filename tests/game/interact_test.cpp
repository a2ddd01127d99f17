// Tappables: the highlight fades in near Tavi, takes taps only while shown,
// and every tappable is off while the interaction lock is set.

#include "interaction/interact.hpp"
#include "interaction_test_scene.hpp"

#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tavi {
namespace {

using IC = InteractionController;

constexpr Vec3 kRockAt{3, 0, 0};
// Puts the highlight well away from the rock, so measuring from one or the other gives different
// answers in the distance cases.
constexpr Vec3 kHighlightOffset{0, 3, 0};

// A rock with its own collider and a highlight child that is its tappable.
struct Tappable {
    // These pointers do not own anything: the scene holds the objects, and they are good only
    // while it lives.
    SceneObject* rock = nullptr;
    BoxCollider2D* rockCollider = nullptr;
    Interact* interact = nullptr;
    BoxCollider2D* collider = nullptr;
    SpriteRenderer* sprite = nullptr;

    static Tappable add(Scene& s, const std::string& name, Vec3 at, bool measureFromInteract = false) {
        Tappable t;
        t.rock = &s.createObject(name);
        t.rock->setLocalPosition(at);
        t.rockCollider = &t.rock->addComponent<BoxCollider2D>();
        auto& highlight = s.createObject(name + "Interact", t.rock);
        highlight.setLocalPosition(kHighlightOffset);
        t.sprite = &highlight.addComponent<SpriteRenderer>();
        // The highlight needs its own collider beside the Interact; without one the tappable is
        // reported as an error and stays inert, as the last test shows.
        t.collider = &highlight.addComponent<BoxCollider2D>();
        t.interact = &highlight.addComponent<Interact>();
        t.interact->displayDistance = 5;
        t.interact->measureDistanceFromInteract = measureFromInteract;
        return t;
    }
    float alpha() const { return sprite->color.a; }
    // Collider, tag and full alpha must all agree. A highlight halfway through a fade is neither
    // shown nor hidden, so the two are not opposites and tests check both.
    bool shown() const {
        return collider->enabled() && interact->object().compareTag("InteractiveObject") && alpha() == 0.8f;
    }
    bool hidden() const {
        return !collider->enabled() && interact->object().compareTag("Untagged") && alpha() == 0;
    }
};

class InteractTest : public ::testing::Test {
protected:
    // The scene callback fills in rock and tree, so they are null until enterScene has run. The
    // flag applies to the rock alone; the tree measures from itself.
    void enter(bool measureFromInteract = false) {
        driver.engine().registerScene(1, [this, measureFromInteract](Scene& s) {
            test::addLockAndTavi(s);
            rock = Tappable::add(s, "Rock", kRockAt, measureFromInteract);
            tree = Tappable::add(s, "Tree", kRockAt + Vec3{2, 0, 0});
        });
        driver.engine().enterScene(1);
    }
    // Sets the class-wide position that tappables read and leaves the Tavi object where it is. An
    // offset of (1, 0, 0) gives x = 4, one unit from both the rock at 3 and the tree at 5.
    void taviAt(Vec3 offsetFromRock) { TaviController::TavisPosition = kRockAt + offsetFromRock; }

    HeadlessDriver driver;
    Tappable rock, tree;
};

struct DistanceCase {
    const char* name;
    Vec3 tavi;  // from the rock
    bool measureFromInteract;
    bool tappable;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class InteractDistanceTest : public InteractTest, public ::testing::WithParamInterface<DistanceCase> {};

// The reach is 5 and the limit itself is outside. Depth counts: (3, 0, 4.5) is about 5.41 away
// though only 3 across. At 7.5 above the rock she is 4.5 from the highlight, which is in reach,
// but 7.5 from the rock, which is not.
TEST_P(InteractDistanceTest, TappableOnlyStrictlyWithinTheDistance) {
    const DistanceCase& c = GetParam();
    enter(c.measureFromInteract);
    taviAt(c.tavi);
    driver.runSeconds(1.2);
    EXPECT_EQ(rock.shown(), c.tappable);
    EXPECT_EQ(rock.hidden(), !c.tappable);
}

INSTANTIATE_TEST_SUITE_P(Distances, InteractDistanceTest,
                         ::testing::Values(DistanceCase{"JustInside", {4.99f, 0, 0}, false, true},
                                           DistanceCase{"ExactlyAtTheDistance", {5, 0, 0}, false, false},
                                           DistanceCase{"DepthCounts", {3, 0, 4.5f}, false, false},
                                           DistanceCase{"FromTheHighlight", {0, 7.5f, 0}, true, true},
                                           DistanceCase{"FromTheThingItself", {0, 7.5f, 0}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractTest, AFadeInEndsBeforeTheFadeOutBegins) {
    enter();
    taviAt({1, 0, 0});
    // A single frame is enough to start the fade in. She then leaves at once, so the fade must
    // finish by itself before the opposite one starts.
    driver.runFrames(1);
    taviAt({20, 0, 0});
    std::vector<float> alphas;
    for (int i = 0; i < 90; ++i) {
        driver.runFrames(1);
        alphas.push_back(rock.alpha());
    }
    // The first highest value splits the run: alphas may not fall before it nor rise after it.
    // Equal neighbours pass both checks, so resting at the peak is allowed.
    const auto peak = std::max_element(alphas.begin(), alphas.end());
    EXPECT_EQ(*peak, 0.8f);
    EXPECT_TRUE(std::is_sorted(alphas.begin(), peak));
    EXPECT_TRUE(std::is_sorted(peak, alphas.end(), std::greater<>()));
    EXPECT_TRUE(rock.hidden());
}

TEST_F(InteractTest, TheLockSwitchesEveryTappableOffAndKeepsItsAlpha) {
    enter();
    taviAt({1, 0, 0});
    driver.runSeconds(1);
    ASSERT_TRUE(rock.shown() && tree.shown());

    IC::SetTaviInteractingTrue(false, false);
    driver.runSeconds(1);
    for (const Tappable* t : {&rock, &tree}) {
        EXPECT_FALSE(t->collider->enabled());
        // The lock also switches off the collider of the thing itself, not just that of its
        // highlight.
        EXPECT_FALSE(t->rockCollider->enabled());
        EXPECT_EQ(t->alpha(), 0.8f);
    }

    IC::SetTaviInteractingFalse();
    // A release takes effect at the end of a frame, so the tappables need a second one to see the
    // lock free and switch back on.
    driver.runFrames(2);
    for (const Tappable* t : {&rock, &tree}) {
        EXPECT_TRUE(t->collider->enabled());
        EXPECT_TRUE(t->rockCollider->enabled());
    }
}

TEST_F(InteractTest, AFadeCutByDeactivationDoesNotStallTheTappable) {
    enter();
    taviAt({1, 0, 0});
    driver.runFrames(5);
    // Five frames in, the fade is still under way. Deactivating the rock takes its highlight child
    // with it and cuts the fade short; it must start anew on return and reach full alpha.
    rock.rock->setActive(false);
    driver.runFrames(1);
    rock.rock->setActive(true);
    driver.runSeconds(1);
    EXPECT_TRUE(rock.shown());
}

TEST_F(InteractTest, RemovingATappableGivesItsThingItsColliderBack) {
    enter();
    driver.runFrames(1);
    IC::SetTaviInteractingTrue(false, false);
    driver.runFrames(1);
    // Makes sure the lock really turned the collider off, or the last check would pass without
    // anything being given back.
    ASSERT_FALSE(rock.rockCollider->enabled());
    // Removes only the component, not the highlight object. The lock is never released in this
    // test, so the collider comes back through the removal alone.
    rock.interact->destroy();
    driver.runFrames(1);
    EXPECT_TRUE(rock.rockCollider->enabled());
}

TEST(InteractSetupTest, AHighlightWithoutAColliderIsNamedAndLeftInert) {
    std::vector<std::string> errors;
    const Log::Sink previous = Log::setSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    HeadlessDriver driver;
    driver.engine().registerScene(1, [](Scene& s) {
        test::addLockAndTavi(s);
        auto& rock = s.createObject("Rock");
        auto& highlight = s.createObject("RockInteract", &rock);
        highlight.addComponent<SpriteRenderer>();
        highlight.addComponent<Interact>().displayDistance = 5;
    });
    driver.engine().enterScene(1);
    driver.runSeconds(1);
    // Restored before the assertions, because a failed ASSERT leaves the function at once and the
    // sink would keep a reference to the dead errors vector.
    Log::setSink(previous);
    // Exactly one line after a whole second of frames: the fault is reported once, not on every
    // frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Rock/RockInteract"), std::string::npos) << errors[0];
}

} // namespace
} // namespace tavi
