/*
 * Opens one of two overlays on a tap, depending on saved progress, and takes the interaction lock
 * for it. The choice is made anew at each tap, so finishing the awaited puzzle takes effect
 * without any notice to this object. The overlay releases the lock when it closes through
 * PuzzleBG::HidePuzzle.
 */
#include "interaction/stone_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/puzzle_bg.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void StoneInteract::onFirstFrame() {
    // A key of one character or none marks a tappable that never retires.
    if (puzzleToCompleteName.named() && GameProgressRecord::PuzzleCompleted(puzzleToCompleteName)) destroy();
}

void StoneInteract::ActivatePuzzle() {
    const bool waiting = waitsFor.named() && !GameProgressRecord::PuzzleCompleted(waitsFor);
    SceneObject* overlay = waiting ? waitingBG.get() : puzzleBG.get();
    // Must come before the lock is taken: with no overlay to open, nothing would be there to
    // release it again.
    if (!overlay || overlay->activeSelf()) return;
    // The close-up shown while waiting never keeps the inventory bar, even when keepInventory is
    // set.
    InteractionController::SetTaviInteractingTrue(keepInventory && !waiting, false);
    overlay->setActive(true);
}

void StoneInteract::RetireOpenersOf(const SceneObject& overlay) {
    overlay.scene().forEachObject([&overlay](SceneObject& o) {
        // Openers are matched by the address of their puzzleBG overlay; a tappable that shows this
        // overlay only as its waitingBG stays.
        for (StoneInteract* opener : o.getComponents<StoneInteract>())
            if (opener->puzzleBG.get() == &overlay) o.destroy();
    });
}

void StoneInteract::onValidate(SceneCheck& check) const {
    if (!puzzleBG)
        check.problem("puzzleBG", "names no overlay to open");
    else if (!puzzleBG->getComponent<PuzzleBG>())
        check.problem("puzzleBG", "'" + puzzleBG->path() + "' is no overlay (it has no PuzzleBG)");
    // ActivatePuzzle turns to waitingBG only when waitsFor is named, so an unset waitingBG is no
    // problem otherwise.
    if (!waitsFor.named()) return;
    if (!waitingBG)
        check.problem("waitingBG", "names no overlay to show while '" + waitsFor.name + "' is not done");
    else if (!waitingBG->getComponent<PuzzleBG>())
        check.problem("waitingBG", "'" + waitingBG->path() + "' is no overlay (it has no PuzzleBG)");
}

namespace {
const ComponentRegistration<StoneInteract, Interact> registration{"StoneInteract", [](FieldList<StoneInteract>& f) {
    f.add("puzzleBG", &StoneInteract::puzzleBG)
        .add("puzzleToCompleteName", &StoneInteract::puzzleToCompleteName)
        .add("keepInventory", &StoneInteract::keepInventory)
        .add("waitsFor", &StoneInteract::waitsFor)
        .add("waitingBG", &StoneInteract::waitingBG);
}};
} // namespace

} // namespace tavi
