// The title menu as its scene file builds it: continue, the new game behind
// its confirmation, the language chooser, the credits after the ending, the
// store page, and the class-wide state a new game starts from.

#include "menus_fixture.hpp"

#include "interaction/pickable_object_interact.hpp"
#include "menus/menu.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lever_rocket/lever_puzzle.hpp"
#include "story/credits.hpp"
#include "story/language.hpp"
#include "world/tavi_controller.hpp"

#include "platform/asset_paths.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <fstream>
#include <sstream>

namespace tavi::test {
namespace {

// Plays the title scene through taps and direct calls, and checks what becomes visible, what is
// saved and which scene loads next. The store outlives a restart while the engine is rebuilt, so a
// test can tell saved state from state held in static members. Much of the menu's behaviour
// depends on its animations, so the waits between steps are part of what is tested: a tap that
// comes too early is meant to be ignored. Scene changes pass through the loading scene, with
// sceneToLoad naming the one that follows.
class MenuCanvasTest : public MenusFixture {
protected:
    // The title, with the menu come in and taking taps.
    void startTitle() {
        start(0);
        d().runSeconds(2.5);
    }
    // Looks at the parents too, so an object under a hidden parent counts as not shown.
    bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
    // Separate from shown: a text can be active and still partly or fully transparent while it
    // fades.
    float alpha(const std::string& name) { return get<Text>(name).color.a; }
    float playButtonSize() { return get<RectTransform>("PlayButton").sizeDelta().x; }
    double now() { return Time::time(); }
};

TEST_F(MenuCanvasTest, TheMenuComesInAndPlayContinuesWithSceneOneOnAnEmptyStore) {
    start(0);
    // The flag is up while the menu comes in and drops once the menu takes taps.
    EXPECT_TRUE(MenuCanvas::buttonJustPressed);
    EXPECT_EQ(find("Pentagon").localScale().x, 0);
    d().runSeconds(2.5);
    EXPECT_EQ(find("Pentagon").localScale().x, 1);
    EXPECT_NEAR(get<RectTransform>("Dot4").sizeDelta().x, 20, 0.01);
    EXPECT_EQ(alpha("QuitButton"), 1);
    EXPECT_FALSE(MenuCanvas::buttonJustPressed);
    // Accepts 155 to 165, so the check doesn't depend on the button's exact size at this moment.
    EXPECT_NEAR(playButtonSize(), 160, 5.01);

    const double tapped = now();
    tap("PlayButton");
    // A second tap while the button shrinks starts nothing new.
    d().runSeconds(0.3);
    tap("PlayButton");
    ASSERT_TRUE(runUntilScene(MenuCanvas::kLoadingScene, 1));
    // Timed from the first tap. Had the second one restarted the shrinking, the loading scene
    // would have come about 0.3 seconds later, well outside the tolerance.
    EXPECT_NEAR(now() - tapped, 0.8, 0.05);
    // With no exit scene saved, play falls back to scene 1.
    EXPECT_EQ(MenuCanvas::sceneToLoad, 1);
    ASSERT_TRUE(runUntilScene(1, 1));
}

TEST_F(MenuCanvasTest, PlayContinuesWhereTheGameWasLeft) {
    store->setInt(ProgressKeys::kExitScene, 5);
    startTitle();
    title().ContinueGame();
    ASSERT_TRUE(runUntilScene(MenuCanvas::kLoadingScene, 1));
    EXPECT_EQ(MenuCanvas::sceneToLoad, 5);
}

TEST_F(MenuCanvasTest, NewGameIsIgnoredWhileThePlayButtonIsAway) {
    // Before the menu is in, during the confirmation, and while the button grows back.
    start(0);
    title().ResetProgress();
    EXPECT_FALSE(shown("AreYouSure"));
    d().runSeconds(1.5);
    // The same call as before, accepted now that the play button is in.
    title().ResetProgress();
    EXPECT_TRUE(shown("AreYouSure"));
    d().runSeconds(2);
    title().CancelReset();
    d().runSeconds(1.2);
    ASSERT_FALSE(title().playButtonVisible);
    // Cleared by hand so that the flag can't be what turns the next call away; playButtonVisible
    // has to do it. The flag staying false afterwards shows that the call did nothing.
    MenuCanvas::buttonJustPressed = false;
    title().ResetProgress();
    EXPECT_FALSE(MenuCanvas::buttonJustPressed);
    // The button needs about 2.2 seconds in all to return after a cancel: it is still away at 1.2
    // and back here.
    d().runSeconds(1);
    EXPECT_FALSE(shown("AreYouSure"));
    EXPECT_TRUE(title().playButtonVisible);
    EXPECT_NEAR(playButtonSize(), 160, 5.01);
}

TEST_F(MenuCanvasTest, YesIsIgnoredUntilTheConfirmationHasFullyAppeared) {
    store->setInt(ProgressKeys::kTreeStonePuzzle, 1);
    store->setInt(ProgressKeys::kExitScene, 2);
    startTitle();
    tap("NewGameButton");
    EXPECT_FALSE(title().playButtonVisible);
    d().runSeconds(1.5);
    // More than half visible and still not accepted, so a hasty second tap can't wipe the saved
    // game.
    EXPECT_GT(alpha("ConfirmYes"), 0.5f);
    tap("ConfirmYes");
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(store->hasKey(ProgressKeys::kTreeStonePuzzle));
    d().runSeconds(0.4);
    EXPECT_EQ(alpha("ConfirmNo"), 1);
    tap("ConfirmYes");
    // At once, with no animation.
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(scene(), MenuCanvas::kLoadingScene);
    EXPECT_EQ(MenuCanvas::sceneToLoad, 1);
}

TEST_F(MenuCanvasTest, NoPutsTheConfirmationAwayAndBringsThePlayButtonBack) {
    startTitle();
    tap("NewGameButton");
    d().runSeconds(2);
    tap("ConfirmNo");
    d().runSeconds(1);
    // The texts are transparent by now, but their objects are switched off later, together with
    // the play button's return.
    EXPECT_EQ(alpha("AreYouSure"), 0);
    d().runSeconds(1.2);
    EXPECT_FALSE(shown("ConfirmYes"));
    EXPECT_TRUE(title().playButtonVisible);
    EXPECT_FALSE(MenuCanvas::buttonJustPressed);
}

TEST_F(MenuCanvasTest, AfterANewGameTheNextStartFollowsTheSystemAndIsNotMuted) {
    // The saved language outranks the system's German until the new game removes it.
    store->setInt(ProgressKeys::kCurrLanguage, static_cast<int>(Languages::CZECH));
    store->setInt(ProgressKeys::kMuteAudio, 1);
    // TearDown puts this back to "en", so it doesn't reach the next test.
    Application::setSystemLanguage("de");
    startTitle();
    EXPECT_EQ(get<Text>("NewGameButton").text, "Nová hra");
    EXPECT_EQ(AudioListener::volume(), 0);
    title().ResetProgress();
    d().runSeconds(2);
    // The wait before this lets the confirmation finish appearing, as a yes is ignored until then.
    title().NewGame(false);
    EXPECT_FALSE(store->hasKey(ProgressKeys::kCurrLanguage));
    EXPECT_FALSE(store->hasKey(ProgressKeys::kMuteAudio));
    // The running game keeps its sound until it starts again.
    EXPECT_EQ(AudioListener::volume(), 0);

    // A restart over the same store: with both keys gone, the language comes from the system and
    // the volume returns to 1.
    start(0);
    EXPECT_EQ(get<Text>("NewGameButton").text, "Neues Spiel");
    EXPECT_EQ(AudioListener::volume(), 1);
}

// Class-wide state lives on in a running game; a new game must not find
// what the last one left there.
TEST_F(MenuCanvasTest, ANewGameInARunningGameStartsAsAFreshGameWould) {
    // The engine is started once and kept to the end. Calling start again would set the class-wide
    // state itself and hide anything the new game failed to clear.
    start(1);
    d().runSeconds(0.6);
    // Off the starting place of (-62, 42), so the position checked at the end can't be a leftover.
    TaviController::Tavi->getComponent<TaviController>()->SetTavisPosition({-56, 46, 0});
    PickableObjectInteract::spiderPickedUp = true;
    // The solving sequence; left in place, it would carry over into the new game's puzzle.
    LeverPuzzle::currentSequence = "RrGBbBgG";
    MenuCanvas::loadCredits = false;
    get<Menu>("MenuButton").MainMenu();
    ASSERT_TRUE(runUntilScene(0, 2));
    EXPECT_EQ(store->getInt(ProgressKeys::kExitScene), 1);
    d().runSeconds(1.5);
    title().ResetProgress();
    d().runSeconds(2);
    title().NewGame(false);

    // Checked before another frame runs: the reset belongs to NewGame itself and doesn't wait for
    // scene 1 to load.
    EXPECT_FALSE(PickableObjectInteract::spiderPickedUp);
    EXPECT_EQ(LeverPuzzle::currentSequence.get(), "aaaaaaaa");
    EXPECT_EQ(MenuCanvas::sceneToLoad, 1);
    ASSERT_TRUE(runUntilScene(1, 2));
    EXPECT_NEAR(TaviController::TavisPosition->x, -62, 1e-4);
    EXPECT_NEAR(TaviController::TavisPosition->y, 42, 1e-4);
    EXPECT_FALSE(store->hasKey(ProgressKeys::kExitScene));
}

TEST_F(MenuCanvasTest, AfterTheEndingTheTitleOpensIntoTheCreditsWithAnEmptyStore) {
    store->setInt(ProgressKeys::kGemsInsertedCorrectly, 1);
    store->setInt(ProgressKeys::kExitScene, 8);
    // Set in the callback because creating the engine sets the class-wide state, which would
    // overwrite an earlier value.
    start(0, [] { MenuCanvas::loadCredits = true; });
    EXPECT_TRUE(store->keys().empty());
    // Used up by this one opening, so a later return to the title shows the menu.
    EXPECT_FALSE(MenuCanvas::loadCredits);
    AudioSource& music = get<AudioSource>("Main Camera");
    EXPECT_FALSE(music.isPlaying());
    d().runSeconds(1.2);
    EXPECT_TRUE(shown("Credits"));
    EXPECT_EQ(music.clip()->name(), "credits_music");
    EXPECT_EQ(find("Pentagon").localScale().x, 0);

    tap("Credits");
    d().runSeconds(2);
    EXPECT_FALSE(shown("Credits"));
    EXPECT_EQ(music.clip()->name(), "menu_music");
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(find("Pentagon").localScale().x, 1);
    tap("PlayButton");
    ASSERT_TRUE(runUntilScene(MenuCanvas::kLoadingScene, 1));
    // The stored scene 8 was wiped with the rest, so play starts from scene 1.
    EXPECT_EQ(MenuCanvas::sceneToLoad, 1);
}

TEST_F(MenuCanvasTest, TheCreditsEndByThemselvesWhenTheirMusicEnds) {
    startTitle();
    tap("CreditsButton");
    d().runSeconds(1.2);
    EXPECT_TRUE(shown("Credits"));
    EXPECT_EQ(find("Pentagon").localScale().x, 0);
    // Taken from the clip, so the test follows a change of music. With the 1.2 seconds already
    // run, the wait is a little longer than the track.
    d().runSeconds(Assets::clip("credits_music")->length());
    EXPECT_FALSE(shown("Credits"));
    EXPECT_EQ(find("Pentagon").localScale().x, 1);
}

TEST_F(MenuCanvasTest, ALanguageTappedWhileTheChooserFadesInIsSavedButTheMenuStays) {
    startTitle();
    tap("LanguageButton");
    d().runSeconds(0.7);
    ASSERT_TRUE(shown("German"));
    tap("German");
    // The choice is saved at once even though the reload is refused, so the next start would use
    // it.
    EXPECT_EQ(store->getInt(ProgressKeys::kCurrLanguage), static_cast<int>(Languages::GERMAN));
    d().runSeconds(3);
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(shown("German"));
    EXPECT_EQ(get<Text>("NewGameButton").text, "New game");

    // Once the chooser is still, a language reloads the title in it.
    tap("Czech");
    ASSERT_TRUE(runUntilScene(0, 0.1) && find("Czech").activeInHierarchy());
    // The title reloads under the same index, 0, so it is the changed text and the closed chooser
    // that show the reload.
    d().runSeconds(1.5);
    EXPECT_EQ(get<Text>("NewGameButton").text, "Nová hra");
    EXPECT_FALSE(shown("Czech"));
}

TEST_F(MenuCanvasTest, ATapBesideTheLanguagesClosesTheChooserAndBringsTheMenuBack) {
    startTitle();
    tap("LanguageButton");
    d().runSeconds(2.5);
    // The heading is not a language, so a tap on it counts as beside them and saves nothing.
    tap("LanguageHeading");
    d().runSeconds(4);
    EXPECT_FALSE(shown("LanguageSwitch"));
    EXPECT_EQ(find("Pentagon").localScale().x, 1);
    EXPECT_EQ(alpha("NewGameButton"), 1);
    EXPECT_FALSE(store->hasKey(ProgressKeys::kCurrLanguage));
}

TEST_F(MenuCanvasTest, TheRatingButtonOpensTheStorePageTheSceneNames) {
    startTitle();
    tap("RateButton");
    EXPECT_EQ(Application::lastOpenedUrl(), title().reviewPageUrl);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(title().reviewPageUrl.rfind("https://", 0), 0u);
}

// The address goes to the system's browser; a scene that names anything
// but a web page does not load.
TEST_F(MenuCanvasTest, AStorePageThatIsNoWebPageFailsTheLoad) {
    std::ifstream file(*AssetPaths::find("scenes/0-title.json"));
    std::stringstream text;
    text << file.rdbuf();
    const std::string shipped = text.str();
    const std::string url = "https://tavi.example/store";
    // The replacement below relies on this address being in the shipped scene; if the scene's
    // address changes, change it here too.
    ASSERT_NE(shipped.find(url), std::string::npos);
    start(1);
    // Plain http and an address with a space are refused as well, not just other schemes.
    for (const std::string bad : {"file:///etc/passwd", "http://tavi.example", "https://a b", ""}) {
        SCOPED_TRACE(bad);
        // A fresh copy each round, since the address to replace is gone from a changed one.
        std::string broken = shipped;
        broken.replace(broken.find(url), url.size(), bad);
        Scene scene(0);
        try {
            SceneFiles::loadText(broken, "0-title.json", scene);
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            // The message has to name the field, so that a load failing for some other reason
            // doesn't pass.
            EXPECT_NE(std::string(e.what()).find("MenuCanvas.reviewPageUrl"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tavi::test
