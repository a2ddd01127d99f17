// The screen fade every scene opens with, and the loading scene between
// two others.

#include "world_scenes.hpp"

#include "menus/menu_canvas.hpp"
#include "scenes/fade_canvas.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_events.hpp"

namespace tavi::test {
namespace {

// Follows the screen fade and the loading scene by stepping time and reading the fade image's
// alpha and active flag. The fade tests sample just before and after the half second, and one puts
// a button beneath to count the taps that get through. The loading tests fill MenuCanvas's static
// fields first, then enter scene 4 and wait for the scene it leads to.
class SceneTravel : public WorldScenes {
protected:
    float fadeAlpha() { return find("FadeCanvas").getComponent<Image>()->color.a; }
    bool fadeShown() { return find("FadeCanvas").activeSelf(); }
};

TEST_F(SceneTravel, EveryIslandOpensWithAFadeFromBlackOfHalfASecond) {
    for (int scene : {1, 2, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(scene);
        enter(scene);
        EXPECT_TRUE(fadeShown());
        EXPECT_GT(fadeAlpha(), 0.9f);
        d.runSeconds(0.25);
        // Half of the 0.5 s has gone, so half the black is left. The next samples fall at 0.45 s,
        // still shown, and at 0.55 s, hidden.
        EXPECT_NEAR(fadeAlpha(), 0.5f, 0.05f);
        d.runSeconds(0.2);
        EXPECT_TRUE(fadeShown());
        d.runSeconds(0.1);
        EXPECT_FALSE(fadeShown());
    }
}

TEST_F(SceneTravel, FadingToBlackShowsTheCanvasAtOnceAndTakesHalfASecond) {
    enter(2);
    // The opening fade has to finish first, or its own alpha would mix with the one started below.
    d.runSeconds(0.6);
    ASSERT_FALSE(fadeShown());
    FadeCanvas::CanvasFader(1);
    EXPECT_TRUE(fadeShown());
    // Read before a frame runs: the canvas is already active but still fully clear.
    EXPECT_EQ(fadeAlpha(), 0);
    d.runSeconds(0.25);
    EXPECT_NEAR(fadeAlpha(), 0.5f, 0.05f);
    d.runSeconds(0.3);
    EXPECT_EQ(fadeAlpha(), 1);
    // After fading to black the canvas stays, whereas a fade to clear hides it.
    EXPECT_TRUE(fadeShown());
}

// A button of the scene's UI under the fade: it takes no tap while the
// fade covers it, and every tap once the fade is clear.
TEST_F(SceneTravel, TheFadeNeverBlocksTapsOnceClear) {
    UiEvents ui;
    ui.install(d.engine());
    int clicks = 0;
    d.engine().registerScene(50, [&](Scene& s) {
        SceneFiles::loadText(R"({"objects": [{"prefab": "fade_canvas"}]})", "fade_test.json", s);
        auto& canvas = s.createObject("Menu");
        canvas.addComponent<Canvas>();
        auto& button = s.createObject("Button", &canvas);
        auto& rect = button.addComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the button fill the canvas, so a tap
        // at the screen's centre must land on it.
        rect.setAnchors({0, 0}, {1, 1});
        rect.setSizeDelta({0, 0});
        button.addComponent<Image>();
        button.addComponent<Button>().addListener([&clicks] { ++clicks; });
    });
    enter(50);
    const Vec2 centre{d.engine().screenWidth() / 2.0f, d.engine().screenHeight() / 2.0f};
    auto tapScreen = [&] {
        d.pressScreen(centre);
        d.runFrames(1);
        d.release();
        d.runFrames(1);
    };
    tapScreen();
    EXPECT_EQ(clicks, 0);
    d.runSeconds(0.5);
    ASSERT_FALSE(fadeShown());
    tapScreen();
    tapScreen();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SceneTravel, TheLoadingSceneGrowsItsEmblemAndLoadsTheSceneHandedOver) {
    // Set before entering, since the loading scene takes its target from here.
    MenuCanvas::sceneToLoad = 5;
    enter(4);
    auto& emblem = *find("LoadAnim").getComponent<RectTransform>();
    d.runSeconds(0.45);
    EXPECT_EQ(d.engine().activeSceneIndex(), 4);
    EXPECT_TRUE(find("Canvas").getComponent<Canvas>()->enabled());
    EXPECT_NEAR(emblem.sizeDelta().x, 180, 1);
    // Together with the 0.45 s above, the change must come within about 0.65 s.
    ASSERT_TRUE(runUntilScene(5, 0.2));
}

TEST_F(SceneTravel, WithTheCreditsFlagTheLoadingSceneShowsNothingAndLoadsTheTitle) {
    MenuCanvas::sceneToLoad = 0;
    MenuCanvas::loadCredits = true;
    enter(4);
    EXPECT_FALSE(find("Canvas").getComponent<Canvas>()->enabled());
    ASSERT_TRUE(runUntilScene(0, 0.7));
}

} // namespace
} // namespace tavi::test
