/*
 * Opens the ball close-up on a tap and removes the tappable once the puzzle is solved. The saved
 * record covers later visits, while the shared BallController::puzzleSolved, polled each frame,
 * covers a solution during this one.
 */
#include "puzzles/lake_ball/ball_puzzle_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/puzzle_bg.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lake_ball/ball_controller.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void BallPuzzleInteract::onFirstFrame() {
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle)) object().setActive(false);
}

void BallPuzzleInteract::onFrame() {
    if (BallController::puzzleSolved) object().setActive(false);
}

bool BallPuzzleInteract::tapAccepted() const {
    return Interact::tapAccepted() && !InteractionController::TaviInteracting;
}

void BallPuzzleInteract::PickUpObject() {
    // Checked before the lock is taken: with no close-up, or one already open, a tap must not lock
    // Tavi for nothing.
    if (!puzzleBG || puzzleBG->activeSelf()) return;
    InteractionController::SetTaviInteractingTrue(false, false);
    puzzleBG->setActive(true);
}

// The target needs a PuzzleBG component, not just any object.
void BallPuzzleInteract::onValidate(SceneCheck& check) const {
    if (!puzzleBG || !puzzleBG->getComponent<PuzzleBG>()) check.problem("puzzleBG", "must name an overlay");
}

namespace {
const ComponentRegistration<BallPuzzleInteract, Interact> registration{
    "BallPuzzleInteract", [](FieldList<BallPuzzleInteract>& f) { f.add("puzzleBG", &BallPuzzleInteract::puzzleBG); }};
} // namespace

} // namespace tavi
