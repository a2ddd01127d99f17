#pragma once
// The in-game menu of every explorable scene. Its own object is the small
// button at the view's top right (an image with a Button); a tap on it,
// Escape or the phone's back key opens the menu's canvas over the game: a
// darkened background, a line, five buttons growing in one after the other
// (back to the game, the title menu, the sound, the clue journal, the
// settings) and a second line. The button is away while something else
// holds the interaction lock.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace tavi {

class AudioSource;
class Image;
class SettingsPage;

class Menu : public Component {
public:
    static constexpr float kBackgroundAlpha = 0.8f;
    // As wide as the row of five buttons.
    static constexpr float kLineWidth = 900;
    static constexpr float kLineHeight = 3;
    static constexpr float kButtonSize = 125;

    // Set in the scene.
    Ref<SceneObject> menuCanvas;
    int currSceneNumber = 0;
    int destinationSceneNumber = 0;
    Ref<SceneObject> lineObject;
    Ref<SceneObject> line2Object;
    // A closes the menu, B returns to the title, C switches the sound.
    Ref<SceneObject> buttonAObject;
    Ref<SceneObject> buttonBObject;
    Ref<SceneObject> buttonCObject;
    // Optional: a fourth and a fifth picture that grow after C (the
    // journal's, and the settings', whose button opens the page over the menu).
    Ref<SceneObject> buttonDObject;
    Ref<SceneObject> buttonEObject;
    Ref<SettingsPage> settingsPage;
    SpriteRef mutedSprite;
    SpriteRef speakerSprite;

    // Taken on the first frame.
    Image* menuRenderer = nullptr;
    Ref<Image> menuBG;
    Ref<Image> line;
    Ref<Image> line2;
    Ref<Image> buttonA;
    Ref<Image> buttonB;
    Ref<Image> buttonC;
    Ref<Image> buttonD;
    Ref<Image> buttonE;
    AudioSource* buttonAudio = nullptr;

    // Ignored while the menu is open.
    void ShowMenu();
    void HideMenu();
    void MainMenu();
    void ToggleSound();
    void ShowSettings();

    Sequence Animations();
    // The component's own image, in white.
    Sequence AnimateOpacity(float oldAlpha, float newAlpha);
    // An image in black.
    Sequence AnimateOpacity(float oldAlpha, float newAlpha, Image* img);
    // oldWidth and oldScale are not used: both start from the current size.
    Sequence AnimateWidth(float oldWidth, float newWidth, Image* img);
    Sequence AnimateScale(float oldScale, float newScale, Image* img);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void validate(SceneCheck& check) const override;

private:
    bool open() const;
    std::array<Image*, 5> buttons() const;
    void showSoundPicture();
    // A click on the control plays the menu's click, then runs the operation.
    template <class Operation> void bind(const Ref<SceneObject>& control, Operation operation);
};

} // namespace tavi
