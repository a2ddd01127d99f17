// The in-game menu as the shared prefab builds it in the islands: its
// opening animation, closing it at any moment, the sound, the return to the
// title and the button that keeps out of the way of other interactions.

#include "menus_fixture.hpp"

#include "interaction/interaction_controller.hpp"
#include "menus/menu.hpp"
#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/ui/image.hpp"

namespace tavi::test {
namespace {

// Opens, closes and uses the in-game menu inside the islands, comparing the sizes and alphas of
// its parts at chosen moments of the opening animation. The Menu component sits on the button,
// while the panel it opens is a separate object whose active state tells whether the menu is open.
// Opening takes the shared interaction lock and closing gives it back, so several tests check the
// lock along with the panel. The last ones follow the mute setting and Tavi's place through the
// store, across a restart or a trip to the title.
class MenuTest : public MenusFixture {
protected:
    // An island, past its opening fade.
    void startIsland(int buildIndex) {
        start(buildIndex);
        d().runSeconds(0.6);
    }
    Menu& menu() { return get<Menu>("MenuButton"); }
    bool open() { return find("MenuCanvas").activeSelf(); }
    // Both axes matter: the lines grow in width alone, at a steady height of 3, while the pictures
    // grow from nothing in both directions.
    Vec2 size(const std::string& name) { return get<RectTransform>(name).sizeDelta(); }
    float backgroundAlpha() { return get<Image>("MenuBG").color.a; }
};

TEST_F(MenuTest, EveryIslandHoldsTheMenuForItsOwnScene) {
    for (int island : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(island);
        // Replaces the engine each round, so no island inherits an open menu or a held lock from
        // the one before.
        start(island);
        EXPECT_EQ(menu().currSceneNumber, island);
        EXPECT_EQ(menu().destinationSceneNumber, 0);
        EXPECT_FALSE(open());
    }
}

TEST_F(MenuTest, ItOpensWithItsAnimationAndHoldsTheLock) {
    startIsland(1);
    tap("MenuButton");
    EXPECT_TRUE(open());
    EXPECT_TRUE(InteractionController::TaviInteracting);
    d().runSeconds(0.25);
    // The background reaches its full 0.8 before the first line starts to widen.
    EXPECT_NEAR(backgroundAlpha(), 0.8f, 1e-5);
    EXPECT_EQ(size("MenuLine").x, 0);
    d().runSeconds(0.5);
    // The line widens first, then the buttons grow one after the other.
    EXPECT_GT(size("MenuLine").x, 0);
    // The sizes fall from one button to the next because each starts later than the one before it.
    EXPECT_GT(size("CloseMenu/Picture").x, size("ReturnToTitle/Picture").x);
    EXPECT_GT(size("ReturnToTitle/Picture").x, size("SoundToggle/Picture").x);
    EXPECT_EQ(size("MenuLine2").x, 0);
    d().runSeconds(3);
    EXPECT_EQ(size("MenuLine"), (Vec2{Menu::kLineWidth, 3}));
    EXPECT_EQ(size("MenuLine2"), (Vec2{Menu::kLineWidth, 3}));
    for (const char* picture : {"CloseMenu/Picture", "ReturnToTitle/Picture", "SoundToggle/Picture", "OpenSettings/Picture"})
        EXPECT_EQ(size(picture), (Vec2{125, 125})) << picture;
}

TEST_F(MenuTest, ShowMenuWhileOpenDoesNothing) {
    startIsland(2);
    menu().ShowMenu();
    d().runSeconds(0.6);
    // Kept for comparison: a restarted animation would set the line back to zero width, below this
    // value.
    const Vec2 line = size("MenuLine");
    menu().ShowMenu();
    d().runFrames(1);
    EXPECT_NEAR(backgroundAlpha(), 0.8f, 1e-5);
    EXPECT_GE(size("MenuLine").x, line.x);
    // Nor does it stack on the lock: one close frees Tavi.
    menu().HideMenu();
    d().runFrames(1);
    EXPECT_FALSE(InteractionController::TaviInteracting);
}

TEST_F(MenuTest, HideMenuDuringTheOpeningStopsItAndTheNextOpeningStartsFromNothing) {
    startIsland(1);
    tap("MenuButton");
    d().runSeconds(0.8);
    ASSERT_GT(size("CloseMenu/Picture").x, 0);
    tap("CloseMenu");
    EXPECT_FALSE(open());
    EXPECT_FALSE(InteractionController::TaviInteracting);
    // Closing resets the sizes at once rather than playing the animation backwards.
    EXPECT_EQ(size("MenuLine"), (Vec2{0, 3}));
    EXPECT_EQ(size("CloseMenu/Picture"), (Vec2{0, 0}));
    // The button comes back in a fifth of a second.
    EXPECT_LT(get<Image>("MenuButton").color.a, 1);
    // Long enough for the cancelled opening to have drawn the second line, had it gone on running.
    d().runSeconds(3);
    EXPECT_EQ(get<Image>("MenuButton").color.a, 1);
    EXPECT_EQ(size("MenuLine2"), (Vec2{0, 3}));

    menu().ShowMenu();
    d().runSeconds(0.4);
    // At 0.4 seconds the close button hasn't begun to grow, so the opening plays from its start
    // and doesn't resume at the 0.8 seconds reached before.
    EXPECT_EQ(size("CloseMenu/Picture"), (Vec2{0, 0}));
    EXPECT_EQ(backgroundAlpha(), 0.8f);
}

TEST_F(MenuTest, EscapeOrTheBackKeyOpensAndClosesIt) {
    startIsland(3);
    d().engine().pressBack();
    d().runFrames(1);
    EXPECT_TRUE(open());
    d().engine().pressBack();
    d().runFrames(1);
    EXPECT_FALSE(open());
}

// While an overlay or a talk holds the lock the button is away and the
// back key leaves the game alone.
TEST_F(MenuTest, TheButtonKeepsOutOfTheWayOfOtherInteractions) {
    startIsland(1);
    InteractionController::SetTaviInteractingTrue(false, false);
    d().runFrames(1);
    // The button's image is disabled rather than its object, so the Menu on it can still be found.
    EXPECT_FALSE(get<Image>("MenuButton").enabled());
    d().engine().pressBack();
    d().runFrames(1);
    EXPECT_FALSE(open());
    InteractionController::SetTaviInteractingFalse();
    d().runFrames(1);
    EXPECT_TRUE(get<Image>("MenuButton").enabled());
}

TEST_F(MenuTest, SoundTogglesAllSoundAndIsSaved) {
    startIsland(1);
    tap("MenuButton");
    // Gives the sound button, third in the row, time to grow before it is tapped.
    d().runSeconds(2);
    ASSERT_EQ(get<Image>("SoundToggle/Picture").sprite->name, "MenuSound");
    tap("SoundToggle");
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(store->getInt(ProgressKeys::kMuteAudio), 1);
    EXPECT_EQ(get<Image>("SoundToggle/Picture").sprite->name, "MenuMuted");
    tap("SoundToggle");
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(store->getInt(ProgressKeys::kMuteAudio), 0);
    EXPECT_EQ(get<Image>("SoundToggle/Picture").sprite->name, "MenuSound");
}

TEST_F(MenuTest, MutedTheGameStartsMutedAndTheMenuShowsIt) {
    startIsland(1);
    // Called directly, without opening the menu; the saved value alone has to carry the mute
    // through the restart below.
    menu().ToggleSound();
    menu().MainMenu();
    ASSERT_TRUE(runUntilScene(0, 2));

    start(0);
    EXPECT_EQ(AudioListener::volume(), 0);
    d().runSeconds(2.5);
    title().ContinueGame();
    // Three seconds leave room for the play button's shrinking and the loading scene.
    ASSERT_TRUE(runUntilScene(1, 3));
    d().runFrames(1);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(get<Image>("SoundToggle/Picture").sprite->name, "MenuMuted");
}

TEST_F(MenuTest, TheReturnToTheTitleSavesTheSceneAndWhereTaviStands) {
    startIsland(2);
    // An explicit place, so that the saved coordinates can be compared with known numbers.
    TaviController::Tavi->getComponent<TaviController>()->SetTavisPosition({0, -47, 0});
    tap("MenuButton");
    d().runSeconds(1.5);
    tap("ReturnToTitle");
    EXPECT_EQ(store->getInt(ProgressKeys::kExitScene), 2);
    EXPECT_FLOAT_EQ(store->getFloat(ProgressKeys::taviXScene(2)), 0);
    EXPECT_FLOAT_EQ(store->getFloat(ProgressKeys::taviYScene(2)), -47);
    EXPECT_EQ(MenuCanvas::sceneToLoad, 0);
    // At most six frames: unlike play, the return doesn't wait for a button to shrink.
    ASSERT_TRUE(runUntilScene(MenuCanvas::kLoadingScene, 0.1));
    ASSERT_TRUE(runUntilScene(0, 2));
    // And play goes back there.
    d().runSeconds(1.5);
    title().ContinueGame();
    ASSERT_TRUE(runUntilScene(2, 3));
    // The saved y of -47 comes back through the store when scene 2 is entered again.
    EXPECT_NEAR(TaviController::TavisPosition->y, -47, 1e-4);
}

} // namespace
} // namespace tavi::test
