/*
 * Turns a pile's grown rose into an inventory item. The first frame looks up the pile (the parent
 * object), its renderer, its WaterFlower and the scene's inventory. From then on the pile's sprite
 * picks the mode: none means the pile still waits for water, one means a rose may be there to tap.
 * A successful pick stores the item, lets WaterFlower clear the pile and saves the pick for later
 * visits.
 */
#include "puzzles/roses/flower_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "interaction/dragged_item_highlight.hpp"
#include "puzzles/roses/water_flower.hpp"

#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/sprite.hpp"

namespace tavi {
namespace {
// A tap counts only while the highlight's alpha is above this; at exactly 0.5 it is refused.
constexpr float kTappableAlpha = 0.5f;
} // namespace

void FlowerInteract::onFirstFrame() {
    flower = object().parent();
    SceneObject* bar = object().scene().find("Inventory");
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (flower) {
        flowerRenderer = flower->getComponent<SpriteRenderer>();
        flowerScript = flower->getComponent<WaterFlower>();
    }
    if (interactSprite) interactSprite->color.a = 0;
    if (!flower || GameProgressRecord::PuzzleCompleted(ProgressKeys::pickedUp(flower->name()))) destroy();
}

void FlowerInteract::showHighlight() {
    if (!flowerRenderer) return;
    if (flowerRenderer->sprite) {
        fadeWithDistance();
        return;
    }
    if (inventoryInstance) FollowDraggedItem(*this, inventoryInstance->GetDraggedItemPosition(), flower->position(), static_cast<float>(displayDistance));
}

// The word may stand anywhere in the sprite's name. A picture without it still gets the distance
// highlight but cannot be picked.
bool FlowerInteract::bloomShown() const {
    return flowerRenderer && flowerRenderer->sprite && flowerRenderer->sprite->name.find("Rose") != std::string::npos;
}

void FlowerInteract::onTap() {
    InteractionController::SetTaviInteractingTemporarily();
    if (interactSprite->color.a <= kTappableAlpha || !bloomShown() || !inventoryInstance) return;
    // A full bar leaves the rose growing, to be picked once a slot is free.
    if (!inventoryInstance->HasRoomFor(flowerInventoryNum)) {
        Log::warning("INVENTORY FULL: '" + object().path() + "' stays where it is");
        return;
    }
    object().setActive(false);
    inventoryInstance->PlaceItemToInventory(flowerInventoryNum, false);
    if (flowerScript) flowerScript->RemoveRose();
    // WaterFlower::start and onFirstFrame read this same key, built from the pile's name, so two
    // piles of one name would share a single pick.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::pickedUp(flower->name()));
}

void FlowerInteract::onValidate(SceneCheck& check) const {
    const SceneObject* pile = object().parent();
    if (!pile || !pile->getComponent<WaterFlower>()) check.problem("", "a rose's tappable must be the child of a pile with a WaterFlower");
}

namespace {
const ComponentRegistration<FlowerInteract, Interact> registration{"FlowerInteract", [](FieldList<FlowerInteract>& f) {
    f.add("flowerInventoryNum", &FlowerInteract::flowerInventoryNum);
}};
} // namespace

} // namespace tavi
