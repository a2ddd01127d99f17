/*
 * Handles the highlight of a vase and the tap that takes its rose out. It keeps no state of its
 * own about the rose: FlowerVessel on the parent object owns roseInVase, which selects the
 * highlight's mode and decides whether a tap does anything.
 */
#include "puzzles/roses/vase_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "interaction/dragged_item_highlight.hpp"
#include "puzzles/roses/flower_vessel.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"

namespace tavi {
namespace {
constexpr float kTappableAlpha = 0.5f;
// Equals the drop distance in FlowerVessel, so highlight and drop work with the same range; change
// both together.
constexpr float kReach = 5;
} // namespace

void VaseInteract::onFirstFrame() {
    // Solved, the vase's highlight goes with its tappable.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kRosePuzzle)) {
        object().destroy();
        return;
    }
    vaseScript = object().parent() ? object().parent()->getComponent<FlowerVessel>() : nullptr;
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
}

void VaseInteract::onFrame() {
    // The flag is shared by all vases, so each tappable removes itself whichever vase noticed the
    // solution.
    if (FlowerVessel::puzzleCompleted) object().destroy();
}

void VaseInteract::showHighlight() {
    if (!vaseScript) return;
    if (vaseScript->roseInVase)
        fadeWithDistance();
    else if (inventoryInstance)
        FollowDraggedItem(*this, inventoryInstance->GetDraggedItemPosition(), vaseScript->object().position(), kReach);
}

void VaseInteract::onTap() {
    // The checks come before Tavi is marked as interacting, so a tap on an empty vase or a faint
    // highlight has no effect.
    if (!vaseScript || !vaseScript->roseInVase || interactSprite->color.a <= kTappableAlpha) return;
    InteractionController::SetTaviInteractingTemporarily();
    vaseScript->RoseRemoved();
}

void VaseInteract::onValidate(SceneCheck& check) const {
    const SceneObject* vase = object().parent();
    if (!vase || !vase->getComponent<FlowerVessel>()) check.problem("", "a vase's tappable must be the child of a vase with a FlowerVessel");
}

namespace {
const ComponentRegistration<VaseInteract, Interact> registration{"VaseInteract"};
} // namespace

} // namespace tavi
