#include "interaction/stone_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void StoneInteract::start() {
    Interact::start();
    // A key of one character or none marks a tappable that never retires.
    if (puzzleToCompleteName.size() > 1 && GameProgressRecord::PuzzleCompleted(puzzleToCompleteName)) destroy();
}

void StoneInteract::update() {
    // Retired: it goes at the end of this frame, and must not light up or
    // take a tap before that.
    if (destroyed()) return;
    Interact::update();
    if (!Input::getMouseButtonUp(0) || !usable()) return;
    for (const Collider2D* hit : Physics2D::overlapPointAll(Input::pointerWorldPoint().xy()))
        if (&hit->object() == &object() && interactCollider->enabled()) {
            ActivatePuzzle();
            return;
        }
}

void StoneInteract::ActivatePuzzle() {
    if (!puzzleBG || puzzleBG->activeSelf()) return;
    InteractionController::SetTaviInteractingTrue(keepInventory, false);
    puzzleBG->setActive(true);
}

namespace {
const ComponentRegistration<StoneInteract> registration{"StoneInteract", [](FieldList<StoneInteract>& f) {
    Interact::addFields(f);
    f.add("puzzleBG", &StoneInteract::puzzleBG)
        .add("puzzleToCompleteName", &StoneInteract::puzzleToCompleteName)
        .add("keepInventory", &StoneInteract::keepInventory);
}};
} // namespace

} // namespace tavi
