#pragma once
// The inventory bar on the scene object "Inventory", a child of the camera:
// eight slots that slide up into view when the bar holds something and the
// player is free, and down off screen otherwise. The bar never decides where
// an item may go; objects that want one watch the drag through the queries
// below and take the item on the release frame (docs/inventory.md).

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class AudioSource;
class InventorySlot;
class SceneObject;

class Inventory : public Component {
public:
    static constexpr int kSlotCount = 8;
    // How far below the screen's bottom edge the lowered bar rests.
    static constexpr float kDownOffset = 5;
    // What GetDraggedItemPosition answers when nothing is dragged: far from
    // every target, so every distance test fails.
    static constexpr Vec3 kNothingDragged{10000, 10000, 10000};
    static constexpr float kSlideDelay = 0.05f;

    bool inventoryVisible = false;
    float slideDistance = 0;
    std::vector<SceneObject*> inventorySlots;
    std::vector<InventorySlot*> slotScripts;
    std::string lastDraggedItemName;
    AudioSource* inventorySound = nullptr;
    float inventoryUpPos = 0;
    float inventoryDownPos = 0;

    // Gives the player an item unless it is held already or was held before
    // (placeAgain gives it again). The bar's sound plays and the bar is asked
    // up in every case. With every slot full nothing is placed and the item
    // is not recorded as held; givers ask HasRoomFor first.
    void PlaceItemToInventory(int itemNum, bool placeAgain);
    void PlaceItemToInventory(std::string_view itemName, bool placeAgain = false);
    // Whether giving the item now would not lose it: it is held already or a
    // slot is free.
    bool HasRoomFor(int itemNum) const;
    // Puts newNum in the first slot holding oldSprite, in the same slot.
    void ReplaceItemInInventory(std::string_view oldSprite, int newNum);
    void ReplaceItemInInventory(std::string_view oldSprite, std::string_view newSprite);
    void RemoveItemFromInventory(std::string_view spriteName);
    bool ItemIsInInventory(int itemNum) const;
    bool ItemIsInInventory(std::string_view spriteName) const;
    int GetFirstEmptySlot() const;
    bool IsInventoryEmpty() const;
    bool IsUserDraggingObject() const;
    bool IsUserDraggingSprite(std::string_view spriteName) const;
    // None when nothing is dragged, or when the dragged item was just taken.
    std::optional<std::string> GetDraggedItemName() const;
    Vec3 GetDraggedItemPosition() const;
    const std::string& GetLastDraggedItemName() const { return lastDraggedItemName; }
    void SlideInventoryUp();
    void SlideInventoryDown();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    struct Slide {
        SequenceId id = 0;
        float distance = 0;
        // Where the slide ends, once its delay is over.
        std::optional<Vec3> end;
    };

    int ItemNameToNum(std::string_view name) const;
    const InventorySlot* firstDraggingSlot() const;
    InventorySlot* firstSlotHolding(std::string_view spriteName) const;
    void startSlide(float distance);
    Sequence SlideBy(float distance);

    // The running slide. A newer one first puts the bar at its end, so the
    // bar never drifts however often it is sent up and down.
    Slide slide_;
};

} // namespace tavi
