#pragma once
// The controls of the text canvas: its full-screen button shows the next
// line of a talk, and the safe's handle, dragged sideways along the safe's
// background, uncovers the item inside once it has gone a fifth of the way.
// A tap on the uncovered item puts it in the inventory; a tap on the handle
// while it rests at its start nudges it a little, a hint that it slides.
//
// Handle and item are optional: a canvas without a safe has only the button.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <optional>

namespace tavi {

class Button;
class Image;
class Inventory;
class SceneObject;

class CanvasInteractController : public Component {
public:
    // What taking the item also does, besides giving it.
    enum class ItemTaken { Nothing, RecordCollected, HammerFound };

    // How far a tap may land right of the handle's start and still nudge it
    // (canvas pixels), how far the nudge goes (a share of the travel) and its rate.
    static constexpr float kNudgeReach = 10;
    static constexpr float kNudgeShare = 0.1f;
    static constexpr float kNudgeRate = 4;
    // The share of the travel after which the item shows.
    static constexpr float kRevealShare = 0.2f;

    Ref<Button> button;
    Ref<Image> safeHandleImage;
    Ref<Image> safeBGImage;
    // The handle's start and its travel, in canvas pixels (screen pixels).
    Vec3 imageOriginalPos;
    float maxDragDist = 0;
    // Shown and hidden as a whole (its object), removed once taken.
    Ref<SceneObject> pickableItem;
    // The item code the uncovered item gives, and what its taking records.
    int itemNum = 0;
    ItemTaken itemTaken = ItemTaken::Nothing;

    // Bound to the handle's drag and click.
    void itemDrag(SceneObject& item);
    void itemClick(SceneObject& item);
    // Bound to the uncovered item's click.
    void itemTake();

protected:
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Nudge(SceneObject& handle);
    static float pointerX();
    void showItem(bool shown);

    Ref<Inventory> inventoryInstance;
    std::optional<SequenceId> nudge_;
};

} // namespace tavi
