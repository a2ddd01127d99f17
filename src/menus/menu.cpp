/*
 * Opens, animates and closes the in-game menu and carries out its buttons' operations. awake()
 * ties the controls to those operations and start() looks up the images that the animations
 * change. ShowMenu() and HideMenu() are the two ends of one cycle: they switch the canvas, take
 * and release the shared interaction lock, and start the coroutines. Whether the menu is open is
 * read from the canvas itself, so there is no separate flag to keep in step.
 */
#include "menus/menu.hpp"

#include "interaction/interaction_controller.hpp"
#include "menus/menu_canvas.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "settings/settings_page.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <array>
#include <utility>

namespace tavi {

namespace {

// Rates are progress per second: a fade at 5 lasts 0.2 seconds, a widening at 0.5 lasts 2 seconds.
constexpr float kFadeRate = 5;
constexpr float kWidenRate = 0.5f;

Image* imageOf(const Ref<SceneObject>& object) {
    return object ? object->getComponent<Image>() : nullptr;
}

RectTransform* rectOf(Image* img) {
    return img ? img->object().getComponent<RectTransform>() : nullptr;
}

void setSize(Image* img, Vec2 size) {
    if (RectTransform* rect = rectOf(img)) rect->setSizeDelta(size);
}

// Something other than the menu holds the lock (an overlay, a talk, a journey).
bool lockedElsewhere() {
    return InteractionController::TaviInteracting && !InteractionController::TaviInteractingTemporarily;
}

} // namespace

// The Button may sit on the control or above it, so a control can be just the picture inside a
// button. The listener copies operation because it runs long after this call has returned.
template <class Operation>
void Menu::bind(const Ref<SceneObject>& control, Operation operation) {
    if (!control) return;
    if (auto* button = control->getComponentInParent<Button>())
        button->addListener([this, operation] {
            if (buttonAudio) buttonAudio->play();
            (this->*operation)();
        });
}

// The menu's own object opens it. Button D gets no operation here; JournalOpener adds its own
// listener to the Button it shares an object with.
void Menu::awake() {
    bind(Ref<SceneObject>(&object()), &Menu::ShowMenu);
    bind(buttonAObject, &Menu::HideMenu);
    bind(buttonBObject, &Menu::MainMenu);
    bind(buttonCObject, &Menu::ToggleSound);
    bind(buttonEObject, &Menu::ShowSettings);
}

void Menu::start() {
    menuRenderer = object().getComponent<Image>();
    menuBG = menuCanvas ? menuCanvas->getComponentInChildren<Image>(true) : nullptr;
    line = imageOf(lineObject);
    line2 = imageOf(line2Object);
    buttonA = imageOf(buttonAObject);
    buttonB = imageOf(buttonBObject);
    buttonC = imageOf(buttonCObject);
    buttonD = imageOf(buttonDObject);
    buttonE = imageOf(buttonEObject);
    buttonAudio = object().getComponent<AudioSource>();
    showSoundPicture();
}

std::array<Image*, 5> Menu::buttons() const {
    return {buttonA.get(), buttonB.get(), buttonC.get(), buttonD.get(), buttonE.get()};
}

bool Menu::open() const {
    return menuCanvas && menuCanvas->activeSelf();
}

void Menu::update() {
    // While the settings page holds the back key the press is left to it, so one press does not
    // close the menu underneath as well.
    if (!Input::backButtonDown() || (settingsPage && settingsPage->holdsBackKey())) return;
    if (open())
        HideMenu();
    else if (!lockedElsewhere())
        ShowMenu();
}

void Menu::lateUpdate() {
    // open() has to be asked first: ShowMenu() sets the lock too, and lockedElsewhere() reads only
    // the shared flags, which do not tell who set them.
    if (menuRenderer) menuRenderer->setEnabled(open() || !lockedElsewhere());
}

void Menu::showSoundPicture() {
    // Goes by the current volume, so it must run after a volume change, as ToggleSound() does.
    if (buttonC) buttonC->sprite = AudioListener::volume() > 0 ? speakerSprite : mutedSprite;
}

void Menu::ShowMenu() {
    // An open menu returns here, so the lock is not taken again and a second set of animations
    // does not run over the first.
    if (!menuCanvas || open()) return;
    menuCanvas->setActive(true);
    InteractionController::SetTaviInteractingTrue(false, false);
    startSequence(Animations());
}

void Menu::HideMenu() {
    if (!open()) return;
    // Stopped before the sizes are cleared, since a running widening or growing would write its
    // own size again on the next frame. The fade below is started afterwards so that it is not
    // stopped along with them.
    stopAllSequences();
    InteractionController::SetTaviInteractingFalse();
    menuCanvas->setActive(false);
    startSequence(AnimateOpacity(0, 1));
    // Back to nothing for the next opening: AnimateWidth() and AnimateScale() start from the
    // current size, so parts left at full size would not be seen to grow.
    setSize(line.get(), {0, kLineHeight});
    setSize(line2.get(), {0, kLineHeight});
    for (Image* button : buttons()) setSize(button, {0, 0});
}

// Stores which scene the player left and where Tavi stood, then goes to the title by way of the
// loading scene. sceneToLoad is set before the load is asked for, so the destination is in place
// when the loading scene runs.
void Menu::MainMenu() {
    InteractionController::SetTaviInteractingTrue(false, false);
    MenuCanvas::sceneToLoad = destinationSceneNumber;
    GameProgressRecord::SetInt(ProgressKeys::kExitScene, Engine::current().activeSceneIndex());
    GameProgressRecord::SaveNewProgress();
    GameProgressRecord::StoreSceneTaviPosition(currSceneNumber);
    Engine::current().loadScene(MenuCanvas::kLoadingScene);
    // The lock is class-wide and not tied to this scene's objects, so it is released here rather
    // than left set for the next scene.
    InteractionController::SetTaviInteractingFalse();
}

// Stores 1 for muted and 0 for audible, the value MenuCanvas::start() reads back. With the volume
// at 1, a click stores 1 and sets 0; the next stores 0 and sets 1.
void Menu::ToggleSound() {
    const bool soundOn = AudioListener::volume() > 0;
    GameProgressRecord::SetInt(ProgressKeys::kMuteAudio, soundOn ? 1 : 0);
    AudioListener::setVolume(soundOn ? 0 : 1);
    showSoundPicture();
}

void Menu::ShowSettings() {
    if (open() && settingsPage) settingsPage->Open();
}

// Each part runs as its own sequence, so the waits only space out the starts. With all parts
// present the line starts at about 0.3 seconds, buttons A to E at 0.5, 0.7, 0.9, 1.1 and 1.3, and
// the second line at 1.5.
Sequence Menu::Animations() {
    if (menuBG) startSequence(AnimateOpacity(0, kBackgroundAlpha, menuBG.get()));
    co_await seconds(0.3);
    if (line) startSequence(AnimateWidth(0, kLineWidth, line.get()));
    co_await seconds(0.2);
    for (Image* button : {buttonA.get(), buttonB.get(), buttonC.get()}) {
        if (button) startSequence(AnimateScale(0, kButtonSize, button));
        co_await seconds(0.2);
    }
    for (Image* button : {buttonD.get(), buttonE.get()}) {
        // A missing optional button takes no time either: without D and E the second line starts
        // at about 1.1 seconds.
        if (!button) continue;
        startSequence(AnimateScale(0, kButtonSize, button));
        co_await seconds(0.2);
    }
    if (line2) startSequence(AnimateWidth(0, kLineWidth, line2.get()));
}

Sequence Menu::AnimateOpacity(float oldAlpha, float newAlpha) {
    if (!menuRenderer) co_return;
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        menuRenderer->color = {1, 1, 1, Lerp(oldAlpha, newAlpha, t)};
        co_await nextFrame();
    }
    // The loop ends without drawing t = 1, so the end value is set here. With frames of 0.1
    // seconds t is 0, then 0.5, and the last alpha drawn would be halfway.
    menuRenderer->color = {1, 1, 1, newAlpha};
}

// The image is used unchecked, so the caller must pass one that exists; Animations() tests menuBG
// first.
Sequence Menu::AnimateOpacity(float oldAlpha, float newAlpha, Image* img) {
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        img->color = {0, 0, 0, Lerp(oldAlpha, newAlpha, t)};
        co_await nextFrame();
    }
    img->color = {0, 0, 0, newAlpha};
}

Sequence Menu::AnimateWidth(float, float newWidth, Image* img) {
    RectTransform* rect = rectOf(img);
    if (!rect) co_return;
    for (float t = 0; t < 1; t += kWidenRate * Time::deltaTime()) {
        // Blends from the size reached so far, not from the first one, so the steps add up and
        // most of the way is covered early. With frames of 0.1 seconds t is 0, 0.05, 0.1 and a
        // line starting at 0 has widths 0, 45 and 130.5 on its way to 900.
        rect->setSizeDelta(Lerp(rect->sizeDelta(), Vec2{newWidth, kLineHeight}, t));
        co_await nextFrame();
    }
    rect->setSizeDelta({newWidth, kLineHeight});
}

// The same blend from the current size for a square, over one second, as t grows by plain frame
// time.
Sequence Menu::AnimateScale(float, float newScale, Image* img) {
    RectTransform* rect = rectOf(img);
    if (!rect) co_return;
    for (float t = 0; t < 1; t += Time::deltaTime()) {
        rect->setSizeDelta(Lerp(rect->sizeDelta(), Vec2{newScale, newScale}, t));
        co_await nextFrame();
    }
    rect->setSizeDelta({newScale, newScale});
}

void Menu::validate(SceneCheck& check) const {
    if (!object().getComponent<Image>() || !object().getComponent<Button>())
        check.problem("", "the menu's own object is its button: an Image and a Button");
    if (!menuCanvas || !menuCanvas->getComponentInChildren<Image>(true))
        check.problem("menuCanvas", "names no canvas with a background image");
    const std::pair<const char*, const Ref<SceneObject>*> parts[] = {
        {"lineObject", &lineObject},       {"line2Object", &line2Object},     {"buttonAObject", &buttonAObject},
        {"buttonBObject", &buttonBObject}, {"buttonCObject", &buttonCObject}};
    for (const auto& [field, part] : parts)
        if (!imageOf(*part)) check.problem(field, "names no object with an Image");
    for (const Ref<SceneObject>* b : {&buttonAObject, &buttonBObject, &buttonCObject, &buttonDObject, &buttonEObject})
        if (*b && !(*b)->getComponentInParent<Button>())
            check.problem("", "'" + (*b)->path() + "' has no Button on it or above it");
    // D and E may be left out, so they are checked only when set, and the settings page is asked
    // for only when its button exists.
    if (buttonDObject && !imageOf(buttonDObject)) check.problem("buttonDObject", "names no object with an Image");
    if (buttonEObject && !imageOf(buttonEObject)) check.problem("buttonEObject", "names no object with an Image");
    if (buttonEObject && !settingsPage) check.problem("settingsPage", "the settings button needs the page it opens");
    if (!mutedSprite || !speakerSprite) check.problem("mutedSprite", "both pictures of the sound button are needed");
}

namespace {
// The quoted names tie the scene's fields to the members, so a renamed one must be changed in the
// scenes that set it too.
const ComponentRegistration<Menu> registration{"Menu", [](FieldList<Menu>& f) {
    f.add("menuCanvas", &Menu::menuCanvas)
        .add("currSceneNumber", &Menu::currSceneNumber)
        .add("destinationSceneNumber", &Menu::destinationSceneNumber)
        .add("lineObject", &Menu::lineObject)
        .add("line2Object", &Menu::line2Object)
        .add("buttonAObject", &Menu::buttonAObject)
        .add("buttonBObject", &Menu::buttonBObject)
        .add("buttonCObject", &Menu::buttonCObject)
        .add("buttonDObject", &Menu::buttonDObject)
        .add("buttonEObject", &Menu::buttonEObject)
        .add("settingsPage", &Menu::settingsPage)
        .add("mutedSprite", &Menu::mutedSprite)
        .add("speakerSprite", &Menu::speakerSprite);
}};
} // namespace

} // namespace tavi
