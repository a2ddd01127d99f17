/*
 * Holds one item as a code, a sprite on the child object and a stored entry under slotNum, and
 * changes the three together. A press takes the interaction lock, drag steps move the child with
 * the pointer, and the release asks for the lock to end and starts FlyBack. The drag flag is
 * cleared only when FlyBack lands, so the bar's queries go on reporting the item after the
 * release.
 */
#include "interaction/inventory_slot.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <utility>

namespace tavi {

void InventorySlot::awake() {
    inventoryRenderer = object().getComponent<SpriteRenderer>();
    inventoryItem = object().childCount() > 0 ? &object().child(0) : nullptr;
    inventoryItemRenderer = inventoryItem ? inventoryItem->getComponent<SpriteRenderer>() : nullptr;
    if (!inventoryItemRenderer) {
        Log::error("InventorySlot on '" + object().path() +
                   "': the first child must be the item, with a SpriteRenderer");
        // Without the renderer the slot stays empty for good: PlaceItemToInventory refuses every
        // item, so presses are ignored too.
        return;
    }
    restingSortingOrder_ = inventoryItemRenderer->sortingOrder;
    if (const auto* box = object().getComponent<BoxCollider2D>())
        maxItemWidth = box->worldSize().x;
    else
        Log::error("InventorySlot on '" + object().path() +
                   "': needs a BoxCollider2D to take presses and size items");

    // Comes last because placing an item needs the renderer and scales it by maxItemWidth, both
    // set above.
    const int stored = GameProgressRecord::getInventoryItemNum(slotNum);
    if (stored != ProgressKeys::kNoInventoryItem) PlaceItemToInventory(stored);
}

bool InventorySlot::IsItemCode(int itemNum) const {
    // With a table of five, codes 0 to 4 pass, and only where the entry has a sprite.
    if (itemNum >= 0 && itemNum < static_cast<int>(possibleInventorySprites.size()) &&
        possibleInventorySprites[static_cast<std::size_t>(itemNum)])
        return true;
    Log::error("InventorySlot on '" + object().path() + "': possibleInventorySprites has no item " +
               std::to_string(itemNum));
    return false;
}

void InventorySlot::PlaceItemToInventory(int itemNum) {
    // A filled slot therefore has an item object and a renderer, which the pointer handlers use
    // without testing.
    if (!inventoryItemRenderer || !IsItemCode(itemNum)) return;
    currSpriteNum = itemNum;
    slotEmpty = false;
    // Walks are never routed onto the bar.
    object().setTag("InteractiveObject");
    inventoryItemRenderer->sprite = possibleInventorySprites[static_cast<std::size_t>(itemNum)];
    // Must follow the sprite change, as the scale is worked out from the bounds of the sprite now
    // shown.
    ScaleSprite();
    GameProgressRecord::SetInventoryItem(slotNum, itemNum);
}

void InventorySlot::PlaceItemToInventory(std::string_view itemName) {
    for (int i = 0; i < static_cast<int>(possibleInventorySprites.size()); ++i) {
        const SpriteRef& sprite = possibleInventorySprites[static_cast<std::size_t>(i)];
        if (sprite && sprite->name == itemName) PlaceItemToInventory(i);
    }
}

void InventorySlot::RemoveItemFromSlot() {
    // Without a sprite the slot has no item name, so name queries stop matching at once, even in
    // the middle of a drag. The press and drag flags are left for the release to settle.
    if (inventoryItemRenderer) inventoryItemRenderer->sprite = nullptr;
    currSpriteNum = -1;
    slotEmpty = true;
    GameProgressRecord::ResetInventory(slotNum);
}

void InventorySlot::ScaleSprite() {
    const Vec3 size = inventoryItemRenderer->bounds().size();
    const float larger = std::max(size.x, size.y);
    // Guards the division below against a sprite without size.
    if (larger <= 0) return;
    // The factor corrects the current scale, so whatever the previous item left is accounted for.
    // With a maxItemWidth of 2, an item measuring 4 by 1 is halved to 2 by 0.5.
    inventoryItem->setLocalScale(inventoryItem->localScale() * (maxItemWidth / larger));
    itemScale = inventoryItem->localScale();
}

std::optional<std::string> InventorySlot::GetSlotSpriteName() const {
    if (!inventoryItemRenderer || !inventoryItemRenderer->sprite) return std::nullopt;
    return inventoryItemRenderer->sprite->name;
}

int InventorySlot::ItemNameToNum(std::string_view name) const {
    for (std::size_t i = 0; i < possibleInventorySprites.size(); ++i)
        if (possibleInventorySprites[i] && possibleInventorySprites[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

Vec3 InventorySlot::GetInventoryItemPosition() const {
    return inventoryItem ? inventoryItem->position() : object().position();
}

void InventorySlot::onPointerDown() {
    if (slotEmpty) return;
    pressed_ = true;
    using IC = InteractionController;
    // A lock that is already due to end this frame does not count as held by another.
    lockHeldByOther_ =
        IC::TaviInteracting && !IC::TaviInteractingTurnedOff && !IC::TaviInteractingTemporarily;
    // Set directly, not through SetTaviInteractingTrue, which would slide the bar down under the
    // pointer.
    IC::TaviInteracting = true;
    // The stopped routine never clears userDraggingObject; the FlyBack started by the next release
    // does.
    if (flyingBack_) stopSequence(std::exchange(flyingBack_, 0));
}

void InventorySlot::onPointerDrag() {
    if (slotEmpty) return;
    userDraggingObject = true;
    inventoryItemRenderer->sortingOrder = kDraggedSortingOrder;
    const Vec3 pointer = Input::pointerWorldPoint();
    // Follows the pointer in x and y but keeps the slot's depth.
    inventoryItem->setPosition({pointer.x, pointer.y, object().position().z});
}

void InventorySlot::onPointerUp() {
    if (!std::exchange(pressed_, false)) return;
    inventoryItemRenderer->sortingOrder = restingSortingOrder_;
    // The lock lasts until lateUpdate, so this same release cannot also start a walk.
    if (!lockHeldByOther_) InteractionController::SetTaviInteractingFalse();
    flyingBack_ = startSequence(FlyBack());
}

Sequence InventorySlot::FlyBack() {
    const Vec3 start = inventoryItem->localPosition();
    const Vec3 target{0, 0, 0};
    // The time grows with the distance: 50 units take 0.5 seconds, and after 0.25 the item is
    // halfway. An item already within kArrivalDistance skips the loop, so a duration of zero is
    // never divided by.
    const float duration = start.magnitude() / kFlyBackSpeed;
    for (float elapsed = 0; Distance(inventoryItem->localPosition(), target) >= kArrivalDistance;
         elapsed += Time::deltaTime()) {
        // The cap at 1 keeps a long frame from carrying the item past its place.
        inventoryItem->setLocalPosition(start +
                                        (target - start) * std::min(1.0f, elapsed / duration));
        co_await nextFrame();
    }
    inventoryItem->setLocalPosition(target);
    userDraggingObject = false;
    flyingBack_ = 0;
}

namespace {
const ComponentRegistration<InventorySlot> registration{
    "InventorySlot", [](FieldList<InventorySlot>& f) {
        // slotNum picks the stored entry, so each slot needs its own number; two slots sharing one
        // would overwrite each other's item.
        f.add("possibleInventorySprites", &InventorySlot::possibleInventorySprites)
            .add("slotNum", &InventorySlot::slotNum);
    }};
} // namespace

} // namespace tavi
