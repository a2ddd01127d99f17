#pragma once
// One of the inventory bar's eight slots: shows its item on its first child,
// keeps it in the progress store, and lets the player press, drag and
// release it. A released item flies back; whoever wants it takes it on the
// release frame (the drop contract in docs/inventory.md).

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class SceneObject;
class SpriteRenderer;

class InventorySlot : public Component {
public:
    // While dragged the item draws above everything.
    static constexpr int kDraggedSortingOrder = 100;
    static constexpr float kFlyBackSpeed = 100;
    // The fly-back ends this close to the item's place in the slot.
    static constexpr float kArrivalDistance = 0.1f;

    bool slotEmpty = true;
    // Set by the first drag step, cleared when the item is back in the slot.
    bool userDraggingObject = false;
    SceneObject* inventoryItem = nullptr;
    SpriteRenderer* inventoryItemRenderer = nullptr;
    SpriteRenderer* inventoryRenderer = nullptr;
    // The item table: index = item code. Every slot holds the same one.
    std::vector<SpriteRef> possibleInventorySprites = std::vector<SpriteRef>(5);
    int currSpriteNum = -1;
    int slotNum = 0;
    // The item's larger side is scaled to this: the slot collider's width.
    float maxItemWidth = 0;
    Vec3 itemScale{1, 1, 1};

    // False, with an error logged, when the code has no sprite in the table.
    bool IsItemCode(int itemNum) const;
    void PlaceItemToInventory(int itemNum);
    void PlaceItemToInventory(std::string_view itemName);
    void RemoveItemFromSlot();
    void ScaleSprite();
    std::optional<std::string> GetSlotSpriteName() const;
    // The first code whose sprite has this name, or -1.
    int ItemNameToNum(std::string_view name) const;
    Vec3 GetInventoryItemPosition() const;
    SceneObject* GetInventoryObject() const { return inventoryItem; }
    bool IsSlotEmpty() const { return slotEmpty; }
    bool IsUserDraggingObject() const { return userDraggingObject; }

protected:
    void awake() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

private:
    // A quick tap runs the growing and the shrinking routine together; the
    // later one wins, as each frame moves from the current scale.
    Sequence FlyBack();

    // The item's drawing order at rest, as the scene set it.
    int restingSortingOrder_ = 0;
    // A press was taken. Its release is handled even if the item was taken
    // from the slot during the drag, so the lock and the drag always end.
    bool pressed_ = false;
    // The press found the lock held by something else (an overlay that
    // accepts items), so the release must leave it held.
    bool lockHeldByOther_ = false;
    // A new press stops the item flying back, so the drag alone moves it.
    SequenceId flyingBack_ = 0;
};

} // namespace tavi
