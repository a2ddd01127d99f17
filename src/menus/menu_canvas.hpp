#pragma once
// The title menu (scene 0): a pulsing play button in a pentagon with its
// dots, a bottom row of text buttons, the confirmation before a new game,
// the language chooser and the credits. Every change of the screen is a
// short animation; while buttonJustPressed is set a tap is dropped, never
// queued. The controls call the operations through TitleMenuControl.
//
// The class-wide sceneToLoad hands the destination of every change of scene
// to the loading scene; loadCredits asks the title menu to roll the final
// credits at once.

#include "platform/audio/audio_clip.hpp"
#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <string>
#include <vector>

namespace tavi {

class Button;
class Image;
class RectTransform;
class SettingsPage;
class Text;

class MenuCanvas : public Component {
public:
    static constexpr int kLoadingScene = 4;
    static constexpr int kNewGameScene = 1;
    static constexpr float kPlayButtonSize = 160;
    static constexpr float kPlayButtonRegrowSize = 142;
    static constexpr float kDotSize = 20;

    static inline ClassField<int> sceneToLoad{0};
    static inline ClassField<bool> loadCredits{false};
    static inline ClassField<bool> buttonJustPressed{false};
    static inline ClassField<bool> bottomMenuAnimating{false};

    // Set in the scene.
    Ref<SceneObject> playButton;
    Ref<SceneObject> areYouSure;
    Ref<SceneObject> no;
    Ref<SceneObject> yes;
    std::vector<Ref<SceneObject>> dots;
    std::vector<Ref<SceneObject>> bottomTextObjects;
    Ref<SceneObject> languageSwitchContainer;
    Ref<SceneObject> clickSoundHolder;
    // Opened by the settings button of the bottom row.
    Ref<SettingsPage> settingsPage;
    AudioClipRef creditMusic;
    AudioClipRef menuMusic;
    // The game's store page; an https address.
    std::string reviewPageUrl;

    // Taken on the first frame.
    Image* playButtonImg = nullptr;
    std::vector<Ref<Text>> languages;
    std::vector<Ref<Image>> dotImages;
    std::vector<Ref<Text>> bottomTexts;
    std::vector<Ref<Button>> textButtons;
    Ref<Text> areYouSureText;
    Ref<Text> yesText;
    Ref<Text> noText;
    bool playButtonVisible = false;

    void ContinueGame();
    void ResetProgress();
    void CancelReset();
    void NewGame(bool ignoreButtonJustPressed);
    void StartCredits(bool finalCredits);
    void StopCredits();
    void ShowLanguageSwitch();
    void SwitchLanguage(const std::string& language);
    void HideLanguageSwitch(bool restartLevel);
    void OpenReviewPage();
    void ShowSettings();
    void QuitGame();
    void PlayClickSound();

    Sequence AnimateMenuElements(float delay);
    Sequence UnanimateMenuElements();
    Sequence ShrinkPentagon();
    Sequence AnimateConfirm();
    Sequence UnanimateConfirm();
    Sequence ContinueAnimate();
    Sequence AnimateLanguageSwitch(float oldAlpha, float newAlpha, bool restartLevel);
    Sequence StopCreditsAutomatically();
    Sequence AnimateOpacity(float oldAlpha, float newAlpha, Text* text, Rgba textColor, float multiplier);
    // oldScale is not used: both start from the current value.
    Sequence AnimateScale(float oldScale, float newScale, Image* image);
    Sequence AnimateScale(float oldScale, float newScale, RectTransform* rect);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    // Leaves the title for the game through the loading scene, with the
    // class-wide state of a fresh start.
    static void LeaveForGame(int scene);
    void setImageSize(Image& image, float size);
    RectTransform* pentagon() const;
};

} // namespace tavi
