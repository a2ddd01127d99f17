/*
 * Opens the organ close-up from the cathedral: it ends the cathedral's camera zoom, marks Tavi as
 * interacting, shows the overlay and has the organ play its notes. Once the water gem is recorded
 * as found, it destroys itself on the first frame.
 */
#include "puzzles/organ/cathedral_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/organ/cathedral.hpp"
#include "puzzles/organ/organ_puzzle_controller.hpp"
#include "world/camera_controller.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void CathedralInteract::onFirstFrame() {
    if (cathedral) cathedralScript = cathedral->getComponent<Cathedral>();
    if (GameProgressRecord::GetInt(ProgressKeys::kWaterGemFound) == ProgressKeys::kCompleted) destroy();
}

void CathedralInteract::ActivatePuzzle() {
    // An overlay already open is left alone, so the notes do not start again.
    if (!puzzleBG || puzzleBG->activeSelf()) return;
    // A running zoom places the camera every frame and would undo the standard view set next. If
    // cameraAnimated is already true it stays so, and Cathedral does not zoom out again until Tavi
    // has gone beyond 10 units.
    if (cathedralScript) cathedralScript->stopZoom();
    Cathedral::PlaceCamera(static_cast<float>(CameraController::cameraSize.get()), 0);
    InteractionController::SetTaviInteractingTrue(false, false);
    puzzleBG->setActive(true);
    if (auto* organ = puzzleBG->getComponent<OrganPuzzleController>()) organ->PlayAllNotes();
}

void CathedralInteract::onValidate(SceneCheck& check) const {
    if (!puzzleBG || !puzzleBG->getComponent<OrganPuzzleController>())
        check.problem("puzzleBG", "names no organ close-up (an OrganPuzzleController)");
    if (!cathedral || !cathedral->getComponent<Cathedral>()) check.problem("cathedral", "names no Cathedral");
}

namespace {
const ComponentRegistration<CathedralInteract, Interact> registration{
    "CathedralInteract", [](FieldList<CathedralInteract>& f) {
        f.add("puzzleBG", &CathedralInteract::puzzleBG).add("cathedral", &CathedralInteract::cathedral);
    }};
} // namespace

} // namespace tavi
