/*
 * Runs the astronomer's two talks and his release. A tap starts the talk that fits
 * spacePuzzleCompleted, and onFrame polls the shared CanvasController::slidesCompleted to learn
 * that a talk has ended. The end of the first talk marks the journal clue; once the puzzle is
 * solved, a finished talk starts the release, which is saved so that onFirstFrame can restore its
 * result on a later visit.
 */
#include "story/souls/astronomer.hpp"

#include "journal/journal_clue.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "story/canvas_controller.hpp"
#include "story/language.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

// Saves nothing itself. A later visit learns of the solved puzzle from kSpacePuzzle in
// onFirstFrame.
void Astronomer::SpacePuzzleSolved(Scene& scene) {
    SceneObject* o = scene.find("AstronomerInteract");
    if (auto* astronomer = o ? o->getComponent<Astronomer>() : nullptr) astronomer->spacePuzzleCompleted = true;
}

void Astronomer::switchBodyCollider() {
    if (SceneObject* body = object().parent())
        if (auto* box = body->getComponent<BoxCollider2D>()) box->setEnabled(false);
}

void Astronomer::onFirstFrame() {
    const auto& texts = Language::GetAstronomerTexts();
    // The numbers are a start and a count: entries 0 to 4, then 5 to 10. An empty result keeps the
    // built-in English lines.
    if (auto first = Lines(texts, 0, 5); !first.empty()) astronomerSlides1 = std::move(first);
    if (auto second = Lines(texts, 5, 6); !second.empty()) astronomerSlides2 = std::move(second);
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kAstronomerFinalized)) {
        CanvasController::slidesCompleted = false;
        switchBodyCollider();
        ShowReleased(astronomerSoul.get(), astronomerSkull.get());
        if (SceneObject* shadow = astronomerShadow.get()) shadow->setActive(false);
        // This component sits on a child of the body, so destroying the parent removes both.
        SceneObject* body = object().parent();
        (body ? *body : object()).destroy();
        return;
    }
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kSpacePuzzle)) spacePuzzleCompleted = true;
}

void Astronomer::onTap() {
    // Remembers which talk was started, since spacePuzzleCompleted may change before it ends.
    tellingRule_ = !spacePuzzleCompleted;
    CanvasController::startSlides(spacePuzzleCompleted ? astronomerSlides2 : astronomerSlides1);
}

void Astronomer::onFrame() {
    // Must come before the release test, which returns early while the puzzle is unsolved; below
    // it, the clue would not be marked in that state.
    if (tellingRule_ && CanvasController::slidesCompleted) {
        tellingRule_ = false;
        if (auto* clue = object().getComponent<JournalClue>()) clue->See();
    }
    if (finalSequenceTriggered || !CanvasController::slidesCompleted || !spacePuzzleCompleted) return;
    // Set first, so the release runs once although slidesCompleted may stay true for many frames.
    finalSequenceTriggered = true;
    SceneObject* body = object().parent();
    if (body) {
        if (auto* anim = body->getComponent<Animator>()) anim->setBool("disintegrating", true);
    }
    retireHighlight();
    // Saved before the release plays, so leaving the scene midway still finds him released next
    // time.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kAstronomerFinalized);
    if (body) {
        if (auto* voice = body->getComponent<AudioSource>()) voice->play();
    }
    if (SceneObject* shadow = astronomerShadow.get()) shadow->setActive(false);
    switchBodyCollider();
    StartRelease(astronomerSoul, astronomerSkull, TapObjectEnd::Hide);
}

// The shadow goes unchecked because each use of it copes with a missing one.
void Astronomer::onValidate(SceneCheck& check) const {
    if (!astronomerSoul) check.problem("astronomerSoul", "names no soul");
    if (!astronomerSkull) check.problem("astronomerSkull", "names no skull");
    if (!object().parent()) check.problem("", "sits on a child of the astronomer");
}

namespace {
const ComponentRegistration<Astronomer, Interact> registration{"Astronomer", [](FieldList<Astronomer>& f) {
    f.add("astronomerSoul", &Astronomer::astronomerSoul)
        .add("astronomerSkull", &Astronomer::astronomerSkull)
        .add("astronomerShadow", &Astronomer::astronomerShadow)
        .add("spacePuzzleCompleted", &Astronomer::spacePuzzleCompleted)
        .add("finalSequenceTriggered", &Astronomer::finalSequenceTriggered);
}};
} // namespace

} // namespace tavi
