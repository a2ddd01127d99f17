/*
 * Shows an item's highlight near Tavi and moves the item to the inventory on a tap. The first
 * frame either removes an item already recorded as taken or finds the inventory and the parent, on
 * which the later steps depend. Showing the highlight sets the sprite's alpha, and the pick-up
 * reads that same alpha to decide whether a tap counts. The spider flag is shared by all
 * instances, so one catch reaches the other copies.
 */
#include "interaction/pickable_object_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {
// White leaves the sprite's own colours as they are; alpha 0 starts it invisible, and showWhenNear
// changes only the alpha.
constexpr Rgba kHighlight{1, 1, 1, 0};
} // namespace

void PickableObjectInteract::onFirstFrame() {
    spiderPickedUp = false;
    interactTag = puzzleName == ProgressKeys::kSpiderCaught ? "Interact" : "InteractiveObject";
    // Leaving here keeps parentObject null, so showHighlight and tapAccepted both decline for an
    // item that is already on its way out.
    if (GameProgressRecord::PuzzleCompleted(puzzleName)) {
        SceneObject* parent = object().parent();
        (destroyParentWhenPickedUp && parent ? *parent : object()).destroy();
        return;
    }
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (!inventoryInstance)
        Log::error("PickableObjectInteract on '" + object().path() +
                   "': no Inventory on a scene object \"Inventory\"");
    if (interactSprite) interactSprite->color = kHighlight;
    parentObject = object().parent();
    if (!parentObject)
        Log::error("PickableObjectInteract on '" + object().path() +
                   "': must be a child of the item as drawn");
}

void PickableObjectInteract::onFrame() {
    // The copy that was caught sets the shared flag; another copy finds it here on its own next
    // frame and goes.
    if (objectPickedUp || (puzzleName == ProgressKeys::kSpiderCaught && spiderPickedUp)) object().destroy();
}

void PickableObjectInteract::showHighlight() {
    // showWhenNear uses parentObject without a check of its own, so this test must come first.
    if (!parentObject) return;
    if (gradualReveal)
        fadeWithDistance();
    else
        showWhenNear();
}

bool PickableObjectInteract::tapAccepted() const { return parentObject && !InteractionController::TaviInteracting; }

void PickableObjectInteract::showWhenNear() {
    // Upright whatever its parent does.
    object().setLocalEulerAngles({0, 0, parentObject->worldRotationZ() * -1});
    const float d = Distance(TaviController::TavisPosition, parentObject->position());
    // The comparison is strict: an item at exactly displayDistance counts as far. Tag, alpha and
    // collider then switch together.
    const bool near = d < static_cast<float>(displayDistance);
    object().setTag(near ? interactTag : "Untagged");
    interactSprite->color = kHighlight.withAlpha(near ? kShownAlpha : 0);
    interactCollider->setEnabled(near);
}

void PickableObjectInteract::PickUpObject() {
    // A highlight at exactly 0.5 is still refused, while the 0.8 that showWhenNear sets passes.
    // The first test keeps a second call from placing the item twice.
    if (objectPickedUp || !interactSprite || interactSprite->color.a <= kTappableAlpha ||
        !inventoryInstance)
        return;
    // A full bar leaves the item where it lies, to be taken once a slot is free.
    if (!inventoryInstance->HasRoomFor(inventoryObjectCode)) {
        Log::warning("INVENTORY FULL: '" + object().path() + "' stays where it is");
        return;
    }
    InteractionController::SetTaviInteractingTemporarily();
    objectPickedUp = true;
    if (puzzleName == ProgressKeys::kSpiderCaught) spiderPickedUp = true;
    object().setActive(false);
    inventoryInstance->PlaceItemToInventory(inventoryObjectCode, false);
    if (parentObject) parentObject->setActive(false);
    // Recorded only after the item has been placed. A full bar returns earlier, so an item left
    // lying is not marked as taken.
    GameProgressRecord::SetPuzzleAsCompleted(puzzleName);
}

namespace {
const ComponentRegistration<PickableObjectInteract, Interact> registration{
    "PickableObjectInteract", [](FieldList<PickableObjectInteract>& f) {
        f.add("puzzleName", &PickableObjectInteract::puzzleName)
            .add("inventoryObjectCode", &PickableObjectInteract::inventoryObjectCode)
            .add("destroyParentWhenPickedUp", &PickableObjectInteract::destroyParentWhenPickedUp)
            .add("gradualReveal", &PickableObjectInteract::gradualReveal);
    }};
} // namespace

} // namespace tavi
