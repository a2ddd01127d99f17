// Talks on the shipped text canvas: a tap shows the next line and ends the
// talk after the last, the speaker sees the end in the frame of that tap,
// the safe shows only with its line and only while it may, in whichever
// order the canvas and the speaker take their first frames, and the text
// trembles and pulses about its place.

#include "text_canvas_scene.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/language.hpp"

#include <cmath>

namespace tavi::test {
namespace {

using Talks = TextCanvasScene;

TEST_F(Talks, ATalkEndsOnTheTapAfterItsLastLine) {
    enter();
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"Only line."}, std::vector<std::string>{"One.", "Two.", "Three."}}) {
        talk(lines);
        ASSERT_TRUE(canvas->activeInHierarchy());
        EXPECT_TRUE(InteractionController::IsTaviInteracting());
        for (std::size_t shown = 0; shown < lines.size(); ++shown) {
            EXPECT_EQ(shownLine(), lines[shown]);
            EXPECT_TRUE(canvas->activeInHierarchy()) << "closed before line " << shown;
            tapVeil();
        }
        EXPECT_FALSE(canvas->activeInHierarchy()) << lines.size() << " lines";
        EXPECT_EQ(CanvasController::currentSlide, 0);
        driver.runFrames(1);
        EXPECT_FALSE(InteractionController::IsTaviInteracting()) << "the speaker lets Tavi go";
        speaker->sawEndInFrame = -1;
    }
}

TEST_F(Talks, TheSpeakerSeesTheEndInTheFrameOfTheLastTapAndTheLockHoldsThroughIt) {
    enter();
    talk({"Hello.", "Goodbye."});
    tapVeil();
    EXPECT_EQ(speaker->sawEndInFrame, -1);
    driver.pressScreen({40, 40});
    driver.runFrames(1);
    driver.release();
    const std::int64_t lastTapFrame = Time::frameCount() + 1;
    driver.runFrames(1);
    EXPECT_EQ(speaker->sawEndInFrame, lastTapFrame);
    EXPECT_FALSE(CanvasController::slidesCompleted) << "the speaker clears it after the frame";
    // The release asked in that frame is applied at a frame's end, so no
    // per-frame step of the tap's frame sees Tavi free.
    driver.runFrames(1);
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
}

TEST_F(Talks, ATalkWithoutLinesOpensNothing) {
    enter();
    talk({});
    EXPECT_FALSE(canvas->activeInHierarchy());
    EXPECT_FALSE(InteractionController::IsTaviInteracting());
}

TEST_F(Talks, TheSafeShowsOnlyWithItsLineUnlessItIsKeptShut) {
    struct Case {
        bool hidden;
        bool safeActiveBefore;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string("doNotShowSafe ") + (c.hidden ? "set" : "clear") + ", safe " +
                     (c.safeActiveBefore ? "active" : "inactive") + " before");
        enter(TalkSetup().hiding(c.hidden).revealingWith(1));
        safe->setActive(c.safeActiveBefore);
        talk({"Zero.", "One.", "Two."});
        for (int line = 0; line < 3; ++line) {
            const bool expected = c.hidden ? c.safeActiveBefore : line == 1;
            EXPECT_EQ(safe->activeSelf(), expected) << "line " << line;
            tapVeil();
        }
    }
}

TEST_F(Talks, ASavedObjectPuzzleNameKeepsTheSafeShutAtEveryLaterLoad) {
    const TalkSetup setup = TalkSetup().first().shutAfter(ProgressKeys::kRecordFound);
    enter(setup);
    EXPECT_FALSE(CanvasController::doNotShowSafe) << "not taken yet";
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kRecordFound);
    for (int load = 0; load < 2; ++load) {
        enter(setup);
        EXPECT_TRUE(CanvasController::doNotShowSafe) << "load " << load;
        talk({"Take this record."});
        EXPECT_FALSE(safe->activeSelf()) << "load " << load;
        tapVeil();
        driver.runFrames(1);
    }
}

TEST_F(Talks, ACanvasWithoutAKeyNeverShowsTheSafe) {
    enter(TalkSetup().first());
    EXPECT_TRUE(CanvasController::doNotShowSafe);
    talk({"Hello."});
    EXPECT_FALSE(safe->activeSelf());
}

// The canvas only ever shuts the safe on its first frame and the speaker
// decides with the same saved key, so the order of the two does not matter.
TEST_F(Talks, TheFirstFramesOfCanvasAndSpeakerGiveTheSameResultInEitherOrder) {
    struct Case {
        bool keySaved;
        bool speakerHides;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        bool results[2][2] = {};
        for (const bool speakerFirst : {true, false}) {
            GameProgressRecord::DeleteKey(ProgressKeys::kHammerFound);
            if (c.keySaved) GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kHammerFound);
            // What the scene before left behind must not matter either.
            CanvasController::doNotShowSafe = !c.speakerHides;
            TalkSetup setup = TalkSetup().hiding(c.speakerHides).shutAfter(ProgressKeys::kHammerFound);
            setup.speakerFirst = speakerFirst;
            enter(setup);
            talk({"Thank you. Take the hammer."});
            results[speakerFirst][0] = CanvasController::doNotShowSafe;
            results[speakerFirst][1] = safe->activeSelf();
            tapVeil();
        }
        SCOPED_TRACE(std::string("key ") + (c.keySaved ? "saved" : "absent") + ", speaker " +
                     (c.speakerHides ? "hides" : "shows"));
        EXPECT_EQ(results[0][0], results[1][0]);
        EXPECT_EQ(results[0][1], results[1][1]);
        EXPECT_EQ(results[1][1], !c.speakerHides);
    }
}

TEST_F(Talks, TheTextTremblesAndPulsesAboutItsPlaceAndComesBackToIt) {
    enter();
    const Text& label = *CanvasController::text;
    const Vec3 home = label.object().position();
    // 0.4 world units at the camera's zoom of 20 on a 720 pixel high screen.
    const float reach = 0.4f * 720.0f / 40.0f;
    talk({"Hoo.", "Are you awake?"});
    float lowest = 1, farthest = 0;
    bool moved = false;
    for (int frame = 0; frame < 120; ++frame) {
        driver.runFrames(1);
        lowest = std::min(lowest, label.color.a);
        const Vec3 at = label.object().position();
        farthest = std::max({farthest, std::abs(at.x - home.x), std::abs(at.y - home.y)});
        moved = moved || !(at == home);
        EXPECT_GE(label.color.a, 0.75f - 1e-4f);
    }
    EXPECT_NEAR(lowest, 0.75f, 1e-4f);
    EXPECT_TRUE(moved);
    EXPECT_LE(farthest, reach + 1e-3f);
    EXPECT_GT(farthest, reach / 4);
    tapVeil();
    tapVeil();
    EXPECT_EQ(label.object().position(), home);
    // The next talk trembles about the same place.
    talk({"Again."});
    driver.runSeconds(1);
    EXPECT_LE(std::abs(label.object().position().x - home.x), reach + 1e-3f);
}

TEST_F(Talks, InCzechTheLineIsInTheHandwritingFont) {
    for (const auto& [language, font] : {std::pair{Languages::ENGLISH, "DejaVuSans"},
                                         std::pair{Languages::CZECH, "KaushanScript-Regular"}}) {
        Language::currLanguage = language;
        enter();
        EXPECT_EQ(CanvasController::text->font, font);
    }
}

} // namespace
} // namespace tavi::test
