/*
 * Wires the text canvas's button, the safe's sliding handle and the item behind it to their
 * actions. The start records the handle's resting place and its travel, and the drag, the tap and
 * the nudge all measure from these. nudge_ keeps the latest nudge, and both a drag and a new tap
 * stop it before moving the handle. Taking the item passes it to the inventory, destroys it in the
 * scene and then records what its taking means for the story.
 */
#include "interaction/canvas_interact_controller.hpp"

#include "interaction/inventory.hpp"
#include "story/canvas_controller.hpp"
#include "story/souls/fox_interact.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_trigger.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tavi {
namespace {

void placeX(SceneObject& o, float x) {
    const Vec3 p = o.position();
    o.setPosition({x, p.y, p.z});
}

} // namespace

void CanvasInteractController::validate(SceneCheck& check) const {
    if (!button) check.problem("button", "names no Button: the canvas needs one to show the next line");
    if (safeHandleImage) {
        if (!safeBGImage) check.problem("safeBGImage", "names no Image: the handle's travel is its width");
        else if (!safeBGImage->object().getComponent<RectTransform>())
            check.problem("safeBGImage", "needs a RectTransform: the handle's travel is its width");
        if (!safeHandleImage->object().getComponent<PointerTrigger>())
            check.problem("safeHandleImage", "needs a PointerTrigger on its object to be dragged");
    }
    if (pickableItem) {
        if (!pickableItem->getComponent<Image>()) check.problem("pickableItem", "needs an Image on its object");
        if (!pickableItem->getComponent<Button>()) check.problem("pickableItem", "needs a Button on its object to be taken");
    }
}

void CanvasInteractController::start() {
    SceneObject* bar = object().scene().find("Inventory");
    // No bar in the scene leaves this null, and itemTake then does nothing.
    inventoryInstance = bar ? bar->getComponent<Inventory>() : nullptr;
    if (pickableItem) {
        // Hidden until a drag passes the reveal share.
        pickableItem->setActive(false);
        if (auto* take = pickableItem->getComponent<Button>()) take->addListener([this] { itemTake(); });
    }
    if (button) button->addListener([] { CanvasController::nextSlide(); });
    if (safeHandleImage) {
        SceneObject& handle = safeHandleImage->object();
        Canvas* canvas = object().getComponentInParent<Canvas>();
        // Fitting the canvas first lays the handle out on this screen.
        const float scale = canvas ? (canvas->rect(), canvas->scaleFactor) : 1;
        imageOriginalPos = handle.position();
        const RectTransform* track = safeBGImage ? safeBGImage->object().getComponent<RectTransform>() : nullptr;
        // The width is in the canvas's own units; the scale turns it into the pixels that pointerX
        // and the handle's position use.
        maxDragDist = track ? track->rect().width * scale : 0;
        if (auto* trigger = handle.getComponent<PointerTrigger>()) {
            trigger->onDrag.addListener([this, &handle] { itemDrag(handle); });
            trigger->onClick.addListener([this, &handle] { itemClick(handle); });
        }
    }
}

float CanvasInteractController::pointerX() {
    return Canvas::screenToCanvas(Input::mousePosition()).x;
}

void CanvasInteractController::showItem(bool shown) {
    if (pickableItem) pickableItem->setActive(shown);
}

void CanvasInteractController::itemDrag(SceneObject& item) {
    // The hand on the handle wins over a nudge still under way.
    if (nudge_) stopSequence(*nudge_);
    nudge_.reset();
    const float x = pointerX();
    // Measured from the handle's start, not from where the finger first touched it, so the
    // handle's position snaps to the pointer.
    const float dx = x - imageOriginalPos.x;
    if (dx >= 0 && dx < maxDragDist) {
        placeX(item, x);
        // For a travel of 500 the item shows beyond 100, and hides again if the handle is drawn
        // back to 100 or less.
        showItem(dx > maxDragDist * kRevealShare);
    } else if (dx >= maxDragDist) {
        placeX(item, imageOriginalPos.x + maxDragDist);
        // A quick swipe can reach the end in one frame; the open door shows what it uncovered.
        showItem(true);
    } else {
        // Left of the start the handle stays put and the safe counts as closed.
        placeX(item, imageOriginalPos.x);
        showItem(false);
    }
}

void CanvasInteractController::itemClick(SceneObject& item) {
    // Only the right side is limited: a tap may land up to 10 pixels past the start, or anywhere
    // on the handle left of it.
    if (pointerX() - imageOriginalPos.x > kNudgeReach) return;
    if (nudge_) stopSequence(*nudge_);
    nudge_ = startSequence(Nudge(item));
}

Sequence CanvasInteractController::Nudge(SceneObject& handle) {
    const float from = handle.position().x;
    const float to = imageOriginalPos.x + maxDragDist * kNudgeShare;
    // At a rate of 4 the slide lasts about a quarter of a second. It ends at a tenth of the
    // travel, short of the fifth at which a drag shows the item.
    for (float t = 0; t < 1; t += kNudgeRate * Time::deltaTime()) {
        placeX(handle, Lerp(from, to, t));
        co_await nextFrame();
    }
    // The loop stops without drawing t = 1, so the exact end point is set here.
    placeX(handle, to);
}

void CanvasInteractController::itemTake() {
    if (!pickableItem || !inventoryInstance) return;
    // A full bar leaves the item in the safe, to be taken once a slot is free.
    if (!inventoryInstance->HasRoomFor(itemNum)) {
        Log::warning("INVENTORY FULL: '" + pickableItem->path() + "' stays in the safe");
        return;
    }
    // Comes after the room check because the object is destroyed next, and an item that found no
    // slot could not be taken again.
    inventoryInstance->PlaceItemToInventory(itemNum, false);
    // Gone for good: the door uncovers an empty safe from now on.
    pickableItem->destroy();
    if (itemTaken == ItemTaken::RecordCollected) CanvasController::RecordCollected();
    if (itemTaken == ItemTaken::HammerFound) FoxInteract::HammerTaken(object().scene());
}

namespace {
const ComponentRegistration<CanvasInteractController> registration{
    "CanvasInteractController", [](FieldList<CanvasInteractController>& f) {
        f.add("button", &CanvasInteractController::button)
            .add("safeHandleImage", &CanvasInteractController::safeHandleImage)
            .add("safeBGImage", &CanvasInteractController::safeBGImage)
            .add("pickableItem", &CanvasInteractController::pickableItem)
            .add("itemNum", &CanvasInteractController::itemNum)
            .addEnum("itemTaken", &CanvasInteractController::itemTaken,
                     {{"Nothing", CanvasInteractController::ItemTaken::Nothing},
                      {"RecordCollected", CanvasInteractController::ItemTaken::RecordCollected},
                      {"HammerFound", CanvasInteractController::ItemTaken::HammerFound}});
    }};
} // namespace

} // namespace tavi
