// The credits of the title scene as its file builds them: the page times,
// the music swapped in and back, a stop during any page, and the header
// with the year.

#include "story/credits.hpp"
#include "story/language.hpp"

#include "platform/application.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/assets.hpp"
#include "platform/headless_driver.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

// Runs the credits of scene 0 in a headless engine and checks their timing, fades, music and
// layout as frames go by. The fixture starts and stops the routines on one Canvas, and the tests
// watch the result through the static members of Credits, so the scene has to be entered before
// anything is read. Most timing loops advance one frame at a time until a page is fully visible,
// then compare the clock.
class CreditsTest : public ::testing::Test {
protected:
    // The scenes have to be registered before enter() can ask the engine for scene 0.
    void SetUp() override {
        SceneFiles::registerAll(d.engine());
        enter();
    }
    // Also called in the middle of a test to begin again. The host is looked up on each entry
    // because the Canvas belongs to the scene just entered.
    void enter() {
        d.engine().enterScene(0);
        d.runFrames(1);
        // The title menu runs the routines on its canvas; the credits' own is hidden.
        host = d.scene().find("CreditsCanvas")->getComponent<Canvas>();
    }

    void start() { host->startSequence(Credits::StartCredits(Assets::clip("credits_music"))); }
    // The roll is halted first; left running, it would go on changing the same texts and music
    // while StopCredits fades them out.
    void stop() {
        host->stopAllSequences();
        host->startSequence(Credits::StopCredits(Assets::clip("menu_music")));
    }
    Text& title() { return *Credits::credits.get().at(0); }
    Text& header() { return *Credits::credits.get().at(1); }
    Text& names() { return *Credits::credits.get().at(2); }
    // True only once both fades are complete, as an alpha of 0.99 does not count. The page must be
    // a valid index into the headers and the names.
    bool shows(int page) {
        const std::size_t p = static_cast<std::size_t>(page);
        return Credits::creditsObject->activeInHierarchy() && header().text == Credits::headers.get()[p] &&
               header().color.a == 1 && names().text == Credits::names.get()[p] && names().color.a == 1;
    }
    static double now() { return Time::time(); }

    HeadlessDriver d;
    Component* host = nullptr;
};

TEST_F(CreditsTest, TheFirstPageComesAfterASecondAndEachNextOne7Point44SecondsLater) {
    ASSERT_EQ(Credits::headers.get().size(), 6u);
    EXPECT_FALSE(Credits::creditsObject->activeInHierarchy());
    start();
    // Each wait and fade ends on a whole frame, so a page may come a few frames late.
    constexpr double kFrames = 4 * HeadlessDriver::kFrameSeconds;
    // Moved on at every page, so each gap is measured from the page before it and late frames do
    // not add up.
    double previous = now();
    for (int page = 0; page < 6; ++page) {
        while (!shows(page) && now() - previous < 60) d.runFrames(1);
        // If a page never comes, the loop above gives up after 60 s and the long gap fails here.
        EXPECT_NEAR(now() - previous, page == 0 ? 1 : 7.44, kFrames) << "page " << page;
        previous = now();
        if (page == 0) {
            EXPECT_EQ(Credits::mainMusic->clip()->name(), "credits_music");
            EXPECT_FALSE(Credits::mainMusic->loop());
            EXPECT_FLOAT_EQ(Credits::mainMusic->volume(), 1);
            EXPECT_EQ(title().color.a, 1);
        }
    }
    // The last page stays.
    d.runSeconds(20);
    // 20 s is more than two page gaps of 7.44 s, so a roll that began again or faded out would
    // have shown it.
    EXPECT_TRUE(shows(5));
}

TEST_F(CreditsTest, TheMenuMusicFadesOutBeforeTheFirstPage) {
    start();
    d.runSeconds(0.25);
    // The fade takes half a second, so at 0.25 s half the volume is left.
    EXPECT_NEAR(Credits::mainMusic->volume(), 0.5f, 0.05f);
    EXPECT_FALSE(Credits::creditsObject->activeInHierarchy());
    // Now 0.55 s after the start, just past the end of the fade and still before the first page.
    d.runSeconds(0.3);
    EXPECT_FALSE(Credits::mainMusic->isPlaying());
}

TEST_F(CreditsTest, AStopDuringAnyPageFadesItOutAndBringsBackTheMenuMusicLooping) {
    // Seconds after the start: before the first page, on each page, amid a fade.
    for (double at : {0.3, 1.5, 8.0, 8.6, 16.0, 24.0, 31.5, 40.0}) {
        enter();
        start();
        // Pages are complete at about 1, 8.44, 15.88, 23.32, 30.76 and 38.2 s, so 8.0 falls
        // between the first two and 40.0 on the last.
        d.runSeconds(at);
        // Noted before the stop: at 0.3 s nothing is visible yet, so there is no fade to measure.
        const bool shown = Credits::creditsObject->activeInHierarchy();
        stop();
        d.runSeconds(0.25);
        if (shown) {
            // The same half is expected for every stop time, even between two pages.
            EXPECT_NEAR(header().color.a, 0.5f, 0.06f) << at;
        }
        d.runSeconds(0.3);
        EXPECT_FALSE(Credits::creditsObject->activeInHierarchy()) << at;
        for (const Ref<Text>& text : Credits::credits.get()) EXPECT_EQ(text->color.a, 0) << at;
        EXPECT_EQ(Credits::mainMusic->clip()->name(), "menu_music") << at;
        EXPECT_TRUE(Credits::mainMusic->loop()) << at;
        EXPECT_FLOAT_EQ(Credits::mainMusic->volume(), 1) << at;
        EXPECT_TRUE(Credits::mainMusic->isPlaying()) << at;
        // Nothing of the roll comes back.
        d.runSeconds(10);
        // 10 s is longer than a page gap, so a roll that survived the stop would have put up
        // another page.
        EXPECT_FALSE(Credits::creditsObject->activeInHierarchy()) << at;
    }
}

TEST_F(CreditsTest, AHeaderWithTheYearStandsLargerAndHigherAndTheNextOneWithoutItDoesNot) {
    // Replaced after the scene is entered, since a load fills the list from the language. Pages 3
    // and 5 follow a header with the year, which shows that size and place are put back.
    Credits::headers = {"One", "Two", "Since 2019", "Four", "Five 2019", "Six"};
    const Vec3 normal = Credits::initialHeaderPos;
    start();
    const double started = now();
    for (int page = 0; page < 6; ++page) {
        while (!shows(page) && now() - started < 60) d.runFrames(1);
        ASSERT_TRUE(shows(page)) << page;
        const bool year = page == 2 || page == 4;
        EXPECT_EQ(header().fontSize, year ? 40 : 25) << page;
        // The lift of 5 counts from the initial position, not from the last one, so two raised
        // headers stand equally high.
        const Vec3 place = year ? normal + Vec3{0, 5, 0} : normal;
        EXPECT_EQ(header().object().position(), place) << page;
    }
}

TEST_F(CreditsTest, HeadersNamesAndFontFollowTheLanguageOfTheLastLoad) {
    EXPECT_EQ(Credits::headers.get().front(), "Idea and story");
    EXPECT_EQ(header().font, "DejaVuSans");
    Language::SwitchLanguage("CZECH");
    // The switch alone is not what is tested: the texts and fonts are read again after this load,
    // which gets two frames to finish.
    d.engine().loadScene(0);
    d.runFrames(2);
    EXPECT_EQ(Credits::headers.get().front(), "Nápad a příběh");
    EXPECT_EQ(Credits::headers.get().back(), "Děkujeme za hraní · 2019");
    // Several names of a block each stand on a line of their own.
    EXPECT_EQ(Credits::names.get()[2], "Ostrovy a bytosti\n Dopisy a nabídky");
    EXPECT_EQ(Credits::names.get()[5], "");
    for (const Ref<Text>& text : Credits::credits.get()) EXPECT_EQ(text->font, "KaushanScript-Regular");
}

TEST(CreditsFileTest, CreditsWithoutTheirThreeTextsAreALoadError) {
    Engine engine;
    Scene scene(0);
    // Stays empty if nothing is thrown, and then the search below fails, so a missing error is
    // caught too.
    std::string message;
    try {
        // Credits has two children here, Line at 0 and Title at 1, so the header and the names at
        // 2 and 3 are lacking.
        SceneFiles::loadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Credits", "components": [{"type": "RectTransform"}, {"type": "Credits"}], "children": [
              {"name": "Line"}, {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})",
                             "credits.json", scene);
    } catch (const std::exception& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("Canvas/Credits: Credits: children 1 to 3 are the title, the header and the names"),
              std::string::npos)
        << message;
}

} // namespace
} // namespace tavi
