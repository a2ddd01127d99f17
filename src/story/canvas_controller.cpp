#include "story/canvas_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "settings/settings.hpp"
#include "story/language.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tavi {
namespace {

// The text's place is in canvas pixels; the tremble is measured in the
// world's units, as the view shows them.
float canvasPixelsPerWorldUnit() {
    const Camera* camera = Camera::main();
    if (!camera || !(camera->orthographicSize > 0)) return 1;
    // orthographicSize is half the height of the view: at 1080 pixels and size 5 a world unit is
    // 108 pixels, and a tremble of 0.4 units reaches 43.2.
    return static_cast<float>(Screen::height()) / (2 * camera->orthographicSize);
}

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

} // namespace

void CanvasController::validate(SceneCheck& check) const {
    if (!textComponent || !textComponent->getComponent<Text>())
        check.problem("textComponent", "names no object with a Text");
    if (!object().getComponent<Canvas>()) check.problem("", "sits on the text canvas: its object needs a Canvas");
}

void CanvasController::start() {
    text = textComponent ? textComponent->getComponent<Text>() : nullptr;
    textCanvas = &object();
    canvasScript = this;
    // A talk cut short by leaving a scene must not open the next one midway.
    currentSlide = 0;
    if (text && Language::currLanguage == Languages::CZECH && !czechFont.empty()) text->font = czechFont;
    // Hidden only after the class-wide references are set, since startSlides() finds the canvas
    // through them to switch it on again.
    object().setActive(false);
    if (!objectPuzzleName.named() || GameProgressRecord::PuzzleCompleted(objectPuzzleName)) doNotShowSafe = true;
}

void CanvasController::showLine() {
    const std::size_t line = static_cast<std::size_t>(currentSlide.get());
    if (text && line < textSlides.get().size()) text->text = textSlides.get()[line];
}

void CanvasController::startSlides(const std::vector<std::string>& slides) {
    CanvasController* canvas = canvasScript.get();
    if (!canvas || !textCanvas) {
        Log::error("startSlides: no text canvas in this scene");
        return;
    }
    // Checked before anything is shown or locked: an empty talk must not take the lock.
    if (slides.empty()) {
        Log::error("startSlides: a talk without lines is not shown");
        return;
    }
    // The canvas has to be active before ShakeSlides() starts the routines, because they run on
    // this object.
    textCanvas->setActive(true);
    canvas->ShakeSlides();
    // Cleared so that the speaker does not take the end of an earlier talk for the end of this
    // one.
    slidesCompleted = false;
    InteractionController::SetTaviInteractingTrue(false, true);
    textSlides = slides;
    currentSlide = 0;
    showLine();
    if (!doNotShowSafe) CheckForRevealPhrase();
}

void CanvasController::nextSlide() {
    if (currentSlide + 1 >= static_cast<int>(textSlides.get().size())) {
        currentSlide = 0;
        slidesCompleted = true;
        // The text goes back to its resting place before the canvas closes, so no tremble offset
        // is left over.
        if (CanvasController* canvas = canvasScript.get()) canvas->settleText();
        if (textCanvas) textCanvas->setActive(false);
        return;
    }
    currentSlide = currentSlide + 1;
    showLine();
    if (!doNotShowSafe) CheckForRevealPhrase();
}

void CanvasController::CheckForRevealPhrase() {
    // Sets the picture either way, so it disappears again on the line after. Lines count from 0:
    // revealSlideNum 2 means the third line.
    if (SceneObject* picture = safe.get()) picture->setActive(currentSlide.get() == revealSlideNum.get());
}

void CanvasController::RecordCollected() {
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kRecordFound);
}

void CanvasController::settleText() {
    // textOrigin_ holds a real place only once ShakeTexts() has run; without the trembling_ check
    // a still text would be moved to an unset origin.
    if (trembling_ && text) text->object().setPosition(textOrigin_);
    trembling_ = false;
}

void CanvasController::ShakeSlides() {
    if (!text) return;
    // A talk started over a running one trembles once, about the same place.
    stopAllSequences();
    // Has to precede ShakeTexts(), which takes the text's present place as its origin; a leftover
    // offset would otherwise shift each new talk further.
    settleText();
    startSequence(FadeTexts());
    // Less motion: the line stands still and pulses only a little.
    if (!Settings::reduceMotion()) startSequence(ShakeTexts());
}

Sequence CanvasController::FadeTexts() {
    co_await seconds(kPulseRest);
    // Read once as the routine starts, so a change of the setting takes effect on the pulse with
    // the next talk.
    const float lowAlpha = Settings::reduceMotion() ? kCalmPulseLowAlpha : kPulseLowAlpha;
    while (true) {
        const Rgba from = text->color;
        // At rate 3 each way takes about a third of a second. The steps need not land on 1, so the
        // end colour is set outright after the loop.
        for (float t = 0; t < 1; t += kPulseRate * Time::deltaTime()) {
            text->color = Lerp(from, withAlpha(from, lowAlpha), t);
            co_await nextFrame();
        }
        text->color = withAlpha(from, lowAlpha);
        co_await seconds(kPulseRest);
        const Rgba low = text->color;
        for (float t = 0; t < 1; t += kPulseRate * Time::deltaTime()) {
            text->color = Lerp(low, withAlpha(low, 1), t);
            co_await nextFrame();
        }
        text->color = withAlpha(low, 1);
        co_await seconds(kPulseRest);
    }
}

Sequence CanvasController::ShakeTexts() {
    SceneObject& label = text->object();
    textOrigin_ = label.position();
    trembling_ = true;
    while (true) {
        // Worked out anew each round, so the reach follows a change of the screen or the camera.
        const float reach = kTrembleReach * canvasPixelsPerWorldUnit();
        const Vec3 offset{Random::range(-reach, reach), Random::range(-reach, reach), 0};
        co_await seconds(kTrembleWait);
        // The offset is added to the fixed origin, not to the present place, so the text never
        // wanders off.
        label.setPosition(textOrigin_ + offset);
    }
}

namespace {
const ComponentRegistration<CanvasController> registration{
    "CanvasController", [](FieldList<CanvasController>& f) {
        f.add("textComponent", &CanvasController::textComponent)
            .add("objectPuzzleName", &CanvasController::objectPuzzleName)
            .add("czechFont", &CanvasController::czechFont);
    }};
} // namespace

} // namespace tavi
