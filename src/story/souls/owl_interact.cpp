/*
 * Runs the owl's two talks and its release. onFirstFrame prepares the shared text canvas, cuts the
 * texts into the two talks and applies saved progress. onTap then picks the talk by
 * organPuzzleCompleted, which the organ can also set through OrganPuzzleSolved. When a talk has
 * ended with that flag set, onFrame starts the release once; otherwise the base's lateUpdate
 * clears slidesCompleted and frees Tavi.
 */
#include "story/souls/owl_interact.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/canvas_controller.hpp"
#include "story/language.hpp"
#include "story/letters.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void OwlInteract::OrganPuzzleSolved(Scene& scene) {
    SceneObject* o = scene.find("OwlInteract");
    if (auto* owl = o ? o->getComponent<OwlInteract>() : nullptr) owl->organPuzzleCompleted = true;
}

void OwlInteract::onFirstFrame() {
    CanvasController::revealSlideNum = kRecordLine;
    CanvasController::safe = safe;
    CanvasController::doNotShowSafe = false;
    const auto& texts = Language::GetOwlTexts();
    // Texts 0 to 4 make the first talk and text 5 the second. With only five texts the second talk
    // is empty, as Lines cuts to what is there.
    owlSlides1 = Lines(texts, 0, 5);
    owlSlides2 = Lines(texts, 5, 1);
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kOwlFinalized)) {
        CanvasController::slidesCompleted = false;
        ShowReleased(owlSoul.get(), owlSkull.get());
        // The component sits on a child of the owl, so the parent has to go for the whole owl to
        // vanish. Without a parent only the tap object is destroyed.
        SceneObject* owl = object().parent();
        (owl ? *owl : object()).destroy();
        return;
    }
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kOrganPuzzle)) {
        organPuzzleCompleted = true;
        CanvasController::doNotShowSafe = true;
    } else if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kRecordFound)) {
        // With the record found but the organ unsolved, the first talk still plays, only without
        // the safe.
        CanvasController::doNotShowSafe = true;
    }
}

void OwlInteract::onTap() {
    if (organPuzzleCompleted) {
        Letters::RevealNextLetter("GrandmaDead");
        CanvasController::startSlides(owlSlides2);
        return;
    }
    Letters::RevealNextLetter("Grandma");
    CanvasController::startSlides(owlSlides1);
}

void OwlInteract::onFrame() {
    if (finalSequenceTriggered || !CanvasController::slidesCompleted || !organPuzzleCompleted) return;
    // Set before anything else, as it stops this block from running twice and keeps lateUpdate
    // from freeing Tavi while the release plays.
    finalSequenceTriggered = true;
    // Has to come before StartRelease: it stops all sequences of this component, and the release
    // is one of them.
    retireHighlight();
    SceneObject* owl = object().parent();
    if (owl) {
        if (auto* anim = owl->getComponent<Animator>()) anim->setBool("disintegrating", true);
    }
    // Recorded before the release plays out. OwlSound reads the same key and falls silent from its
    // next fixed step.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kOwlFinalized);
    if (owl) {
        if (auto* voice = owl->getComponent<AudioSource>()) voice->play();
    }
    // Destroy takes away the tap object alone; the parent, whose animator and voice were just
    // started, stays.
    StartRelease(owlSoul, owlSkull, TapObjectEnd::Destroy);
}

void OwlInteract::onValidate(SceneCheck& check) const {
    if (!safe) check.problem("safe", "names no picture for the text canvas (the safe)");
    if (!owlSoul) check.problem("owlSoul", "names no soul");
    if (!owlSkull) check.problem("owlSkull", "names no skull");
    if (!object().parent()) check.problem("", "sits on a child of the owl");
}

namespace {
const ComponentRegistration<OwlInteract, Interact> registration{"OwlInteract", [](FieldList<OwlInteract>& f) {
    f.add("safe", &OwlInteract::safe)
        .add("owlSoul", &OwlInteract::owlSoul)
        .add("owlSkull", &OwlInteract::owlSkull)
        .add("organPuzzleCompleted", &OwlInteract::organPuzzleCompleted)
        .add("finalSequenceTriggered", &OwlInteract::finalSequenceTriggered);
}};
} // namespace

} // namespace tavi
