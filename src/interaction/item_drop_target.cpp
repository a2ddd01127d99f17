/*
 * Watches the inventory drag every frame until its puzzle key is set. While the right item is
 * within reach update arms prepareForMouseUp, and a button release on an armed target takes the
 * item. The stored key decides in start which look is shown, so a target already served comes back
 * that way.
 */
#include "interaction/item_drop_target.hpp"

#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void ItemDropTarget::start() {
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (!inventoryInstance)
        Log::error("ItemDropTarget on '" + object().path() +
                   "': no Inventory on a scene object \"Inventory\"");
    showTaken(GameProgressRecord::PuzzleCompleted(puzzleName));
}

void ItemDropTarget::update() {
    if (!inventoryInstance || GameProgressRecord::PuzzleCompleted(puzzleName)) return;
    // Tested before the flag is worked out again, so the reach seen on the previous frame decides.
    // With a radius of 1, an item last seen 0.6 away is taken; one at exactly 1 is not.
    if (prepareForMouseUp && Input::getMouseButtonUp(0)) {
        prepareForMouseUp = false;
        inventoryInstance->RemoveItemFromInventory(itemName);
        // From here on the key makes update return early, so the item is taken once.
        GameProgressRecord::SetPuzzleAsCompleted(puzzleName);
        showTaken(true);
        return;
    }
    prepareForMouseUp = inventoryInstance->IsUserDraggingSprite(itemName) &&
                        Distance(object().position().xy(),
                                 inventoryInstance->GetDraggedItemPosition().xy()) < radius;
    if (highlight) highlight->setActive(prepareForMouseUp);
}

void ItemDropTarget::showTaken(bool taken) {
    if (revealedObject) revealedObject->setActive(taken);
    if (highlight) highlight->setActive(false);
}

namespace {
const ComponentRegistration<ItemDropTarget> registration{
    "ItemDropTarget", [](FieldList<ItemDropTarget>& f) {
        f.add("itemName", &ItemDropTarget::itemName)
            .add("radius", &ItemDropTarget::radius)
            .add("puzzleName", &ItemDropTarget::puzzleName)
            .add("revealedObject", &ItemDropTarget::revealedObject)
            .add("highlight", &ItemDropTarget::highlight);
    }};
} // namespace

} // namespace tavi
