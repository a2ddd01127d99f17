/*
 * Keeps one static interaction lock for the whole scene. Taking it sets TaviInteracting at once,
 * turns off Tavi's collider and normally lowers the bar. Releasing it only raises
 * TaviInteractingTurnedOff and gives her collider back; lateUpdate then clears the lock and asks
 * the bar up.
 */
#include "interaction/interaction_controller.hpp"

#include "interaction/inventory.hpp"
#include "world/tavi_controller.hpp"

#include "platform/physics/box_collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {

// While she is busy nothing may bump into her or route around her.
void enableTaviCollider(bool enabled) {
    if (!TaviController::Tavi) return;
    if (auto* collider = TaviController::Tavi->getComponent<BoxCollider2D>()) collider->setEnabled(enabled);
}

void slideInventoryUp() {
    if (InteractionController::inventoryInstance) InteractionController::inventoryInstance->SlideInventoryUp();
}
} // namespace

void InteractionController::SetTaviInteractingTrue(bool keepInventory, bool noDouble) {
    // Withdraws a release still pending from this frame, so that lateUpdate does not drop the lock
    // just taken.
    TaviInteractingTurnedOff = false;
    if (!TaviInteracting) {
        interactionJustStarted = true;
        TaviInteracting = true;
        enableTaviCollider(false);
        if (!keepInventory && inventoryInstance) inventoryInstance->SlideInventoryDown();
    } else if (!noDouble) {
        doubleInteraction = true;
    }
}

void InteractionController::SetTaviInteractingFalse() {
    // Stacking is one flag, not a count: after two takes, the first release clears the flag and
    // the second one unlocks.
    if (doubleInteraction) {
        doubleInteraction = false;
        return;
    }
    TaviInteractingTurnedOff = true;
    enableTaviCollider(true);
}

void InteractionController::SetTaviInteractingTemporarily() {
    TaviInteractingTemporarily = true;
    TaviInteracting = true;
}

void InteractionController::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    doubleInteraction = false;
    TaviInteracting = false;
}

void InteractionController::lateUpdate() {
    if (TaviInteractingTemporarily) {
        TaviInteractingTemporarily = false;
        // The lock must be cleared before the slide, here and in the branch below, because
        // Inventory::SlideInventoryUp does nothing while TaviInteracting is set.
        TaviInteracting = false;
        TaviInteractingTurnedOff = false;
        slideInventoryUp();
    } else if (TaviInteractingTurnedOff) {
        TaviInteractingTurnedOff = false;
        TaviInteracting = false;
        slideInventoryUp();
    }
    interactionJustStarted = false;
}

namespace {
const ComponentRegistration<InteractionController> registration{"InteractionController"};
} // namespace

} // namespace tavi
