/*
 * Runs the title menu: continuing, starting anew, credits, language choice and settings. The
 * operations start coroutines that grow, shrink and fade the parts; these start one another
 * without waiting for the end, so the fixed pauses keep them in order. Three flags hold it
 * together: buttonJustPressed turns away taps in the operations that test it, bottomMenuAnimating
 * marks the menu shrinking away, and playButtonVisible lets update() pulse the play button. The
 * way into the game leads through LeaveForGame(), which resets class-wide state and passes the
 * target on in sceneToLoad.
 */
#include "menus/menu_canvas.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "settings/settings.hpp"
#include "settings/settings_page.hpp"
#include "story/credits.hpp"
#include "story/language.hpp"

#include "platform/application.hpp"
#include "platform/assets.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <cmath>
#include <utility>

namespace tavi {

namespace {

constexpr int kTitleScene = 0;
constexpr Rgba kWhite{1, 1, 1, 1};
// The play button's target and its pulse wobble by this much.
constexpr float kWobble = 5;
// Progress per second, so growing or shrinking takes about a third of a second.
constexpr float kScaleRate = 3;

// Still for a player who asked for less motion.
float wobble() { return Settings::reduceMotion() ? 0 : kWobble * static_cast<float>(std::cos(Time::time())); }

RectTransform* rectOf(const SceneObject* object) {
    return object ? object->getComponent<RectTransform>() : nullptr;
}

AudioSource* cameraMusic() {
    Camera* camera = Camera::main();
    return camera ? camera->object().getComponent<AudioSource>() : nullptr;
}

void setActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

// Objects that are empty or lack the component are skipped, which shifts the later entries.
// bottomTexts and textButtons are paired by index, so they match only while every bottom object
// has both a Text and a Button, as validate() demands.
template <class C>
std::vector<Ref<C>> componentsOf(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<C>> found;
    for (const Ref<SceneObject>& o : objects)
        if (o)
            if (C* c = o->getComponent<C>()) found.emplace_back(c);
    return found;
}

} // namespace

void MenuCanvas::awake() {
    Application::setTargetFrameRate(60);
}

void MenuCanvas::start() {
    // A stored mute silences the game; without one the volume is left as it is.
    if (GameProgressRecord::HasKey(ProgressKeys::kMuteAudio) &&
        GameProgressRecord::GetInt(ProgressKeys::kMuteAudio) == 1)
        AudioListener::setVolume(0);

    // Taps are held off from the start; the routines begun below clear the flag once the menu has
    // come up.
    buttonJustPressed = true;
    bottomMenuAnimating = false;
    playButtonImg = playButton ? playButton->getComponent<Image>() : nullptr;
    dotImages = componentsOf<Image>(dots);
    bottomTexts = componentsOf<Text>(bottomTextObjects);
    textButtons = componentsOf<Button>(bottomTextObjects);
    areYouSureText = areYouSure ? areYouSure->getComponent<Text>() : nullptr;
    yesText = yes ? yes->getComponent<Text>() : nullptr;
    noText = no ? no->getComponent<Text>() : nullptr;

    AudioSource* music = cameraMusic();
    // The credits replace the menu's entrance here. StartCredits(true) gets past the flag set
    // above and also wipes the stored progress through NewGame(true). Clearing loadCredits
    // afterwards lets the next start show the menu as usual.
    if (loadCredits) {
        if (music) music->stop();
        StartCredits(true);
        loadCredits = false;
    } else {
        if (music) music->play();
        startSequence(AnimateMenuElements(0.05f));
    }

    // Emptied first so that another start() would not list the texts twice.
    languages.clear();
    if (languageSwitchContainer)
        for (std::size_t i = 0; i < languageSwitchContainer->childCount(); ++i)
            if (Text* text = languageSwitchContainer->child(i).getComponent<Text>()) languages.emplace_back(text);
}

void MenuCanvas::update() {
    // Only while the button is fully shown: during a shrink this would write the full size back
    // each frame.
    if (playButtonVisible && playButtonImg) setImageSize(*playButtonImg, kPlayButtonSize + wobble());
}

void MenuCanvas::validate(SceneCheck& check) const {
    if (!playButton || !playButton->getComponent<Image>())
        check.problem("playButton", "names no object with an Image");
    else if (!playButton->parent() || !rectOf(playButton->parent()))
        check.problem("playButton", "the play button's parent is the pentagon, with a RectTransform");
    const std::pair<const char*, const Ref<SceneObject>*> confirmation[] = {
        {"areYouSure", &areYouSure}, {"yes", &yes}, {"no", &no}};
    for (const auto& [field, o] : confirmation)
        if (!*o || !(*o)->getComponent<Text>()) check.problem(field, "names no object with a Text");
    for (const Ref<SceneObject>& d : dots)
        if (!d || !d->getComponent<Image>()) check.problem("dots", "every dot is an object with an Image");
    for (const Ref<SceneObject>& b : bottomTextObjects)
        if (!b || !b->getComponent<Text>() || !b->getComponent<Button>())
            check.problem("bottomTextObjects", "every bottom text is an object with a Text and a Button");
    if (!languageSwitchContainer) check.problem("languageSwitchContainer", "names no language chooser");
    if (!creditMusic) check.problem("creditMusic", "names no clip");
    if (!menuMusic) check.problem("menuMusic", "names no clip");
    // The address is handed to the system's browser: only a web page will do.
    if (reviewPageUrl.rfind("https://", 0) != 0 || reviewPageUrl.find_first_of(" \"'<>\\") != std::string::npos)
        check.problem("reviewPageUrl", "must be an https:// address without blanks or quotes");
}

RectTransform* MenuCanvas::pentagon() const {
    return playButton ? rectOf(playButton->parent()) : nullptr;
}

// Sets width and height alike; an object without a RectTransform is left alone.
void MenuCanvas::setImageSize(Image& image, float size) {
    if (auto* rect = rectOf(&image.object())) rect->setSizeDelta({size, size});
}

// Operations bound to the controls.

void MenuCanvas::ContinueGame() {
    // The flag is tested and set together, so a second tap during the routine does nothing.
    // Whichever routine follows has to clear it, unless it leaves the scene as this one does.
    if (buttonJustPressed) return;
    buttonJustPressed = true;
    startSequence(ContinueAnimate());
}

void MenuCanvas::ResetProgress() {
    // The confirmation takes the play button's place, so it is offered only while that button is
    // shown. The three objects are switched on before their fade begins, and the flag holds off
    // taps until AnimateConfirm() ends.
    if (!playButtonVisible || buttonJustPressed) return;
    buttonJustPressed = true;
    setActive(yes, true);
    setActive(no, true);
    setActive(areYouSure, true);
    startSequence(AnimateConfirm());
}

void MenuCanvas::CancelReset() {
    if (buttonJustPressed) return;
    buttonJustPressed = true;
    startSequence(UnanimateConfirm());
}

// Wipes the stored progress. With ignoreButtonJustPressed it stops there and stays in the title
// scene, which is what the final credits need; otherwise it goes on to the first scene.
void MenuCanvas::NewGame(bool ignoreButtonJustPressed) {
    if (buttonJustPressed && !ignoreButtonJustPressed) return;
    // What our platform caches of downloaded content: the rasterised art.
    Assets::releaseUnused();
    GameProgressRecord::DeleteAll();
    if (!ignoreButtonJustPressed) LeaveForGame(kNewGameScene);
}

void MenuCanvas::LeaveForGame(int scene) {
    // Class-wide state outlives scenes: put it back as a fresh start has it,
    // so the game goes on from the store alone. The sound stays as it is
    // until the game starts again.
    const float volume = AudioListener::volume();
    ClassState::resetAll();
    AudioListener::setVolume(volume);
    // Set after the reset, because sceneToLoad is class-wide itself and the reset could undo it.
    sceneToLoad = scene;
    Engine::current().loadScene(kLoadingScene);
}

// The final credits follow a finished game: they pass the flag, wipe the progress and skip
// ShrinkPentagon(), as start() has not brought the menu up. Called from the menu, the progress
// stays and the menu shrinks away first.
void MenuCanvas::StartCredits(bool finalCredits) {
    if (buttonJustPressed && !finalCredits) return;
    buttonJustPressed = true;
    if (finalCredits)
        NewGame(true);
    else
        startSequence(ShrinkPentagon());
    startSequence(UnanimateConfirm());
    startSequence(Credits::StartCredits(creditMusic));
    startSequence(StopCreditsAutomatically());
}

void MenuCanvas::StopCredits() {
    // UnanimateMenuElements() clears bottomMenuAnimating only at its end. Stopping it halfway
    // would leave the flag set, and this method and HideLanguageSwitch() would refuse from then
    // on.
    if (bottomMenuAnimating) return;
    buttonJustPressed = true;
    // This also ends the wait in StopCreditsAutomatically(), so credits left early are not stopped
    // a second time when the clip's length is up. The new routines are started below, after the
    // stop.
    stopAllSequences();
    // A confirmation cut short in its fade-out would stay, invisible but tappable.
    setActive(yes, false);
    setActive(no, false);
    setActive(areYouSure, false);
    startSequence(Credits::StopCredits(menuMusic));
    startSequence(AnimateMenuElements(0.5f));
}

// The menu and any open confirmation go while the chooser comes; AnimateLanguageSwitch() waits
// half a second before showing it.
void MenuCanvas::ShowLanguageSwitch() {
    if (buttonJustPressed) return;
    buttonJustPressed = true;
    startSequence(UnanimateConfirm());
    startSequence(ShrinkPentagon());
    startSequence(AnimateLanguageSwitch(0, 1, false));
}

void MenuCanvas::SwitchLanguage(const std::string& language) {
    // Saved even when the menu is too busy to close the chooser.
    Language::SwitchLanguage(language);
    HideLanguageSwitch(true);
}

void MenuCanvas::HideLanguageSwitch(bool restartLevel) {
    if (buttonJustPressed || bottomMenuAnimating) return;
    buttonJustPressed = true;
    startSequence(AnimateLanguageSwitch(1, 0, restartLevel));
    // A restart loads the title scene again, whose start() brings the menu up, so only a plain
    // close regrows it here. The delay of 1.2 seconds gives the language texts time to fade.
    if (!restartLevel) startSequence(AnimateMenuElements(1.2f));
}

void MenuCanvas::OpenReviewPage() {
    // Tested but not set: no animation follows that would clear the flag again.
    if (buttonJustPressed) return;
    Application::openUrl(reviewPageUrl);
}

void MenuCanvas::ShowSettings() {
    if (buttonJustPressed || !settingsPage) return;
    settingsPage->Open();
}

void MenuCanvas::QuitGame() {
    Application::quit();
}

void MenuCanvas::PlayClickSound() {
    if (clickSoundHolder)
        if (auto* click = clickSoundHolder->getComponent<AudioSource>()) click->play();
}

// The routines.

Sequence MenuCanvas::AnimateMenuElements(float delay) {
    // The parts start one by one after the delay. With 0.05 seconds, 2 dots and 3 texts, the last
    // text starts at about 0.05 + 0.3 + 0.3 = 0.65 seconds. Each text's button becomes usable as
    // its fade begins.
    co_await seconds(delay);
    startSequence(AnimateScale(0, 1, pentagon()));
    for (const Ref<Image>& dot : dotImages) {
        co_await seconds(0.15);
        if (dot) startSequence(AnimateScale(0, kDotSize, dot.get()));
    }
    for (std::size_t i = 0; i < bottomTexts.size(); ++i) {
        co_await seconds(0.1);
        if (bottomTexts[i]) startSequence(AnimateOpacity(0, 1, bottomTexts[i].get(), kWhite, 1));
        if (i < textButtons.size() && textButtons[i]) textButtons[i]->interactable = true;
    }
    buttonJustPressed = false;
}

// The entrance in reverse, with the texts leaving before the dots. The last second outlasts the
// final dot's shrinking, so bottomMenuAnimating drops only when the parts are still.
Sequence MenuCanvas::UnanimateMenuElements() {
    bottomMenuAnimating = true;
    co_await seconds(0.05);
    startSequence(AnimateScale(1, 0, pentagon()));
    for (std::size_t i = 0; i < bottomTexts.size(); ++i) {
        co_await seconds(0.1);
        if (bottomTexts[i]) startSequence(AnimateOpacity(1, 0, bottomTexts[i].get(), kWhite, 1));
        if (i < textButtons.size() && textButtons[i]) textButtons[i]->interactable = false;
    }
    for (const Ref<Image>& dot : dotImages) {
        co_await seconds(0.15);
        if (dot) startSequence(AnimateScale(kDotSize, 0, dot.get()));
    }
    co_await seconds(1);
    bottomMenuAnimating = false;
}

// The shrinking runs as a sequence of its own, so this one ends after half a second while the
// texts and dots may still be leaving.
Sequence MenuCanvas::ShrinkPentagon() {
    startSequence(UnanimateMenuElements());
    co_await seconds(0.5);
}

Sequence MenuCanvas::AnimateConfirm() {
    // Cleared before the shrink, or update() would keep setting the full size against it.
    playButtonVisible = false;
    if (playButtonImg) startSequence(AnimateScale(kPlayButtonSize, 0, playButtonImg));
    co_await seconds(0.5);
    // The text's own colour is handed over so that the fade changes its alpha alone.
    if (areYouSureText) startSequence(AnimateOpacity(0, 1, areYouSureText.get(), areYouSureText->color, 1));
    co_await seconds(0.2);
    if (yesText) startSequence(AnimateOpacity(0, 1, yesText.get(), kWhite, 1));
    co_await seconds(0.2);
    if (noText) startSequence(AnimateOpacity(0, 1, noText.get(), kWhite, 1));
    // The last fade takes one second, so taps are let through only once all three texts are fully
    // visible, about 1.9 seconds after the start.
    co_await seconds(1);
    buttonJustPressed = false;
}

// Fades run at double speed, half a second each, so the question is gone at about 0.9 seconds,
// just as the play button starts to regrow. The objects are switched off a second later, after the
// fades have ended.
Sequence MenuCanvas::UnanimateConfirm() {
    if (noText) startSequence(AnimateOpacity(1, 0, noText.get(), kWhite, 2));
    co_await seconds(0.2);
    if (yesText) startSequence(AnimateOpacity(1, 0, yesText.get(), kWhite, 2));
    co_await seconds(0.2);
    if (areYouSureText) startSequence(AnimateOpacity(1, 0, areYouSureText.get(), areYouSureText->color, 2));
    co_await seconds(0.5);
    if (playButtonImg) startSequence(AnimateScale(0, kPlayButtonRegrowSize, playButtonImg));
    co_await seconds(1);
    setActive(yes, false);
    setActive(no, false);
    setActive(areYouSure, false);
    playButtonVisible = true;
    buttonJustPressed = false;
}

Sequence MenuCanvas::ContinueAnimate() {
    playButtonVisible = false;
    if (playButtonImg) startSequence(AnimateScale(kPlayButtonSize, 0, playButtonImg));
    // Longer than the third of a second the shrink takes, so the button is gone before the scene
    // changes.
    co_await seconds(0.8);
    LeaveForGame(GameProgressRecord::GetLastOpenScene());
}

Sequence MenuCanvas::AnimateLanguageSwitch(float oldAlpha, float newAlpha, bool restartLevel) {
    // One routine serves both ways, told apart by the alphas: 0 to 1 shows the chooser, 1 to 0
    // hides it.
    const bool showing = newAlpha > oldAlpha;
    if (showing) {
        co_await seconds(0.5);
        setActive(languageSwitchContainer, true);
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) co_await seconds(0.1);
        if (Text* text = languages[i].get()) startSequence(AnimateOpacity(oldAlpha, newAlpha, text, text->color, 1));
    }
    if (showing) {
        buttonJustPressed = false;
        co_return;
    }
    // The last text needs one second to fade, and the title scene is loaded after just that wait.
    // The container need not be switched off, as the scene is replaced.
    if (restartLevel) {
        co_await seconds(1);
        Engine::current().loadScene(kTitleScene);
        co_return;
    }
    // Outlasts the last one-second fade, so the container is not switched off with a text still
    // showing.
    co_await seconds(1.5);
    setActive(languageSwitchContainer, false);
    buttonJustPressed = false;
}

// Ends the credits when their music has run its length. Without a clip there is no length to wait
// for, and they run until StopCredits() is called.
Sequence MenuCanvas::StopCreditsAutomatically() {
    if (!creditMusic) co_return;
    co_await seconds(creditMusic->length());
    StopCredits();
}

// Fades only the alpha and keeps the given red, green and blue. A multiplier of 1 takes one
// second, 2 takes half a second.
Sequence MenuCanvas::AnimateOpacity(float oldAlpha, float newAlpha, Text* text, Rgba textColor, float multiplier) {
    for (float t = 0; t < 1; t += Time::deltaTime() * multiplier) {
        text->color = {textColor.r, textColor.g, textColor.b, oldAlpha + (newAlpha - oldAlpha) * t};
        co_await nextFrame();
    }
    text->color = {textColor.r, textColor.g, textColor.b, newAlpha};
}

// The first argument is ignored: each step blends from the current size. The image must exist, as
// it is used before any check.
Sequence MenuCanvas::AnimateScale(float, float newScale, Image* image) {
    RectTransform* rect = rectOf(&image->object());
    if (!rect) co_return;
    for (float t = 0; t < 1; t += kScaleRate * Time::deltaTime()) {
        const float target = newScale + wobble();
        rect->setSizeDelta(Lerp(rect->sizeDelta(), Vec2{target, target}, t));
        co_await nextFrame();
    }
    rect->setSizeDelta({newScale, newScale});
    // The play button ends at its pulsing size whatever newScale was, so kPlayButtonRegrowSize
    // only shapes the growth. Setting playButtonVisible then hands the size over to update().
    if (image == playButtonImg) {
        if (newScale > 0) {
            setImageSize(*image, kPlayButtonSize + wobble());
            playButtonVisible = true;
        } else {
            setImageSize(*image, 0);
        }
    }
}

// Scales the pentagon, and with it the play button it holds, in x and y while z keeps its value. A
// missing rect ends the routine at once, leaving both flags untouched.
Sequence MenuCanvas::AnimateScale(float, float newScale, RectTransform* rect) {
    if (!rect) co_return;
    SceneObject& o = rect->object();
    for (float t = 0; t < 1; t += kScaleRate * Time::deltaTime()) {
        const Vec3 s = o.localScale();
        o.setLocalScale({Lerp(s.x, newScale, t), Lerp(s.y, newScale, t), s.z});
        co_await nextFrame();
    }
    o.setLocalScale({newScale, newScale, o.localScale().z});
    // Runs after shrinking as well as growing, so the end of the pentagon's movement lets taps
    // through either way.
    buttonJustPressed = false;
    if (newScale > 0) playButtonVisible = true;
}

namespace {
const ComponentRegistration<MenuCanvas> registration{"MenuCanvas", [](FieldList<MenuCanvas>& f) {
    f.add("playButton", &MenuCanvas::playButton)
        .add("areYouSure", &MenuCanvas::areYouSure)
        .add("no", &MenuCanvas::no)
        .add("yes", &MenuCanvas::yes)
        .add("dots", &MenuCanvas::dots)
        .add("bottomTextObjects", &MenuCanvas::bottomTextObjects)
        .add("languageSwitchContainer", &MenuCanvas::languageSwitchContainer)
        .add("clickSoundHolder", &MenuCanvas::clickSoundHolder)
        .add("settingsPage", &MenuCanvas::settingsPage)
        .add("creditMusic", &MenuCanvas::creditMusic)
        .add("menuMusic", &MenuCanvas::menuMusic)
        .add("reviewPageUrl", &MenuCanvas::reviewPageUrl);
}};
} // namespace

} // namespace tavi
