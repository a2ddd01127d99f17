// The frogs by the Home island's lake as the game ships them
// (content/prefabs/home/frogs.json): the tune once per approach, its order
// with each frog's own croak and puff, its 6 s, and the blinks.

#include "effects/frogs.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/headless_driver.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

// Loads just the frogs prefab into a scene and moves Tavi near and away by writing the static
// position the frogs react to. A croak is never read directly: it is recognised by a throat puff
// becoming active from one frame to the next. From those changes the tests count tunes, check
// their order and rhythm, and, with Tavi far off, measure the blinks over a simulated minute.
class FrogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.engine().registerScene(1, [](Scene& s) {
            SceneFiles::loadText(R"({"objects": [{"prefab": "home/frogs"}]})", "frogs_test.json", s);
        });
    }
    // Tavi is placed before the scene is entered, because the position is static and one left by
    // an earlier test could start a tune in the first frame.
    void enter(Vec2 tavi) {
        taviAt(tavi);
        driver.engine().enterScene(1);
        group = driver.scene().find("Frogs");
        frogs = group->getComponent<Frogs>();
        driver.runFrames(1);
        // Guards the constant in groupAt(): if the prefab were moved, every offset in these tests
        // would be wrong.
        EXPECT_EQ(group->position().xy(), groupAt());
    }
    void taviAt(Vec2 at) { TaviController::TavisPosition = Vec3(at); }
    // Where the prefab puts the group, before any scene is entered.
    static Vec2 groupAt() { return {-48, 30.5f}; }
    SceneObject& frog(int i) { return *driver.scene().find("Frog" + std::to_string(i)); }
    // The frog whose throat is puffed, -1 for none.
    int puffing() {
        // The lowest index wins, so this relies on the frogs puffing one at a time.
        for (int i = 0; i < 4; ++i)
            if (frog(i).find("Puff")->activeInHierarchy()) return i;
        return -1;
    }
    // Runs `seconds` and lists the croaks seen: a frog starting to puff.
    std::vector<int> croaksFor(double seconds) {
        std::vector<int> croaks;
        // Starting from the current state keeps a puff already under way from being counted again.
        int before = puffing();
        for (double t = 0; t < seconds; t += HeadlessDriver::kFrameSeconds) {
            driver.runFrames(1);
            const int now = puffing();
            // Two croaks by the same frog count as two only if a frame without a puff lies between
            // them, which sets before back to -1.
            if (now >= 0 && now != before) croaks.push_back(now);
            before = now;
        }
        return croaks;
    }

    HeadlessDriver driver;
    SceneObject* group = nullptr;
    Frogs* frogs = nullptr;
};

// The numbers are frog indices, in the order of the croaks.
const std::vector<int> kTune{0, 3, 2, 2, 1, 1, 1, 2};

TEST_F(FrogsTest, TheFrogsCroakTheTuneOncePerApproach) {
    struct Case {
        const char* what;
        std::vector<Vec2> walk;  // offsets from the group, a stop of 7 s at each
        int tunes;
    };
    // Each 7 s stop outlasts the 6 s tune. In the third case 2.5 away does not count as leaving,
    // so coming closer again starts nothing; in the fourth, 8 away does, and the return brings a
    // second tune.
    const Case cases[] = {
        {"standing still beside them", {{1, 0}}, 1},
        {"just outside their reach", {{3.5f, 0}}, 0},
        {"stepping back within 3 of the marker and in again", {{1, 0}, {2.5f, 0}, {0.5f, 0}}, 1},
        {"away and back", {{1, 0}, {-8, 0}, {1, 0}}, 2},
        {"away twice", {{1, 0}, {8, 0}, {0, 1}, {0, 9}, {-1, 0}}, 3},
    };
    for (const Case& c : cases) {
        // Each case enters the scene anew from 30 away, so no approach carries over from the case
        // before.
        enter(groupAt() + Vec2{30, 0});
        int tunes = 0;
        for (Vec2 at : c.walk) {
            taviAt(groupAt() + at);
            const std::vector<int> croaks = croaksFor(7);
            // Whole division: 8 croaks make one tune, while a tune cut off after 7 counts as none.
            tunes += static_cast<int>(croaks.size()) / static_cast<int>(kTune.size());
        }
        EXPECT_EQ(tunes, c.tunes) << c.what;
    }
}

TEST_F(FrogsTest, EachCroakOfTheTuneIsItsFrogsOwnAndTheTuneLasts6Seconds) {
    // The group is at (-48, 30.5), about 57 away from here, so the frogs stay quiet until Tavi is
    // moved.
    enter(Vec2{0, 0});
    const float started = Time::time();
    taviAt(groupAt());
    std::vector<int> croaks;
    std::vector<float> at;
    int before = -1;
    // Nothing is animating before the first croak, so the empty list keeps the loop going until
    // the tune has begun.
    while (frogs->animating || croaks.empty()) {
        driver.runFrames(1);
        const int now = puffing();
        if (now >= 0 && now != before) {
            croaks.push_back(now);
            at.push_back(Time::time() - started);
            EXPECT_TRUE(frog(now).getComponent<AudioSource>()->isPlaying()) << "frog " << now;
        }
        before = now;
        // Ends the loop with a failure if the tune never starts or never stops.
        ASSERT_LT(Time::time() - started, 8) << "the tune never ended";
    }
    EXPECT_EQ(croaks, kTune) << "left, down, up, up, right, right, right, up";
    // Frog 2's two croaks in a row each show their own puff.
    const std::vector<float> expected{0, 1, 2, 2.5f, 3.5f, 4, 4.5f, 5.5f};
    // Asserted, not just expected, because the loop below indexes both lists by the same number.
    ASSERT_EQ(at.size(), expected.size());
    // Measured from the first croak, so the short delay between the approach and the tune does not
    // count. The last croak at 5.5 leaves half a second to the end at 6.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[0], expected[i], 0.05) << i;
    EXPECT_NEAR(Time::time() - started - at[0], 6, 0.05) << "from the first croak to the end";
    const char* clips[] = {"ball_dot_left", "ball_dot_right", "ball_dot_up", "ball_dot_down"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frog(i).getComponent<AudioSource>()->clip()->name(), clips[i]);
}

TEST_F(FrogsTest, AFrogBlinksEvery29To43FixedStepsButTheLastNever) {
    // Far from the group, so no tune mixes with the blinks.
    enter(Vec2{0, 0});
    int blinks = 0, oneBlinks = 0, twoBlinks = 0;
    std::vector<std::string> states(4, "idle");
    const double seconds = 60;  // 3000 fixed steps
    for (double t = 0; t < seconds; t += HeadlessDriver::kFrameSeconds) {
        const int counterBefore = frogs->frameCounter;
        driver.runFrames(1);
        // The counter only falls when it is reset for a blink, and by then the next quackTime has
        // been drawn, which must lie from kBlinkMin up to but not including kBlinkEnd.
        if (frogs->frameCounter < counterBefore) {
            ++blinks;
            EXPECT_GE(frogs->quackTime, Frogs::kBlinkMin);
            EXPECT_LT(frogs->quackTime, Frogs::kBlinkEnd);
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string state{frog(static_cast<int>(i)).getComponent<Animator>()->currentStateName()};
            // Only a change of state is counted, so a blink lasting several frames counts once.
            if (state == states[i]) continue;
            oneBlinks += state == "oneBlink";
            twoBlinks += state == "twoBlinks";
            EXPECT_FALSE(i == 3 && state != "idle") << "the last frog never blinks";
            states[i] = state;
        }
    }
    // A blink every quackTime + 1 steps: 29 to 43.
    EXPECT_GE(blinks, static_cast<int>(seconds / Time::kFixedDeltaTime / 43));
    // With 3000 steps the bounds are 69 blinks, from 3000 / 43, and 104, from 3000 / 29 plus one
    // for rounding.
    EXPECT_LE(blinks, static_cast<int>(seconds / Time::kFixedDeltaTime / 29) + 1);
    EXPECT_GT(oneBlinks, twoBlinks) << "two blinks come less often than one";
    EXPECT_GT(twoBlinks, 0);
}

} // namespace
} // namespace tavi
