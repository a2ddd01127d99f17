/*
 * Runs the bar as a layer over its slots: the slots hold the items and the drag state, and the bar
 * searches them to place, replace, remove and report items. awake collects the slots, and start
 * puts the bar up or down according to what they hold. After that the bar moves only through
 * startSlide, which keeps a single slide running. inventoryVisible records where the bar is
 * heading, not whether it has arrived.
 */
#include "interaction/inventory.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/inventory_slot.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <string>

namespace tavi {

void Inventory::awake() {
    // Taken at creation rather than on the first frame, so that an item given
    // by another component's first frame finds the slots.
    inventorySound = object().getComponent<AudioSource>();
    // The smaller count wins: extra children are ignored, and missing ones only lead to the error
    // below.
    const std::size_t count = std::min<std::size_t>(kSlotCount, object().childCount());
    for (std::size_t i = 0; i < count; ++i) {
        SceneObject& child = object().child(i);
        auto* slot = child.getComponent<InventorySlot>();
        if (!slot) {
            Log::error("Inventory on '" + object().path() + "': child '" + child.name() +
                       "' has no InventorySlot");
            continue;
        }
        // Both lists grow together, so one index means the same slot in each. A skipped child
        // shifts the later indices away from the child order.
        inventorySlots.push_back(&child);
        slotScripts.push_back(slot);
    }
    if (slotScripts.size() != static_cast<std::size_t>(kSlotCount))
        Log::error("Inventory on '" + object().path() + "': " + std::to_string(slotScripts.size()) +
                   " of " + std::to_string(kSlotCount) + " slots found");
}

void Inventory::start() {
    const SceneObject* parent = object().parent();
    const Camera* camera = parent ? parent->getComponent<Camera>() : nullptr;
    if (!camera) camera = Camera::main();
    const Vec3 parentPosition = parent ? parent->position() : Vec3{};
    // The raised height is the bottom edge of the view: with the parent at y 0 and an
    // orthographicSize of 6, the bar rests at -6 when up and at -11 when down.
    inventoryUpPos = parentPosition.y - (camera ? camera->orthographicSize : 0);
    inventoryDownPos = inventoryUpPos - kDownOffset;
    // Relies on the slots having restored their stored items in their own awake; otherwise a
    // filled bar would start lowered.
    const bool empty = IsInventoryEmpty();
    object().setPosition({parentPosition.x, empty ? inventoryDownPos : inventoryUpPos, 0});
    inventoryVisible = !empty;
    if (!empty) Log::info("INVENTORY NOT EMPTY");
}

void Inventory::update() {
    // Nothing is written when no name is reported, so the last name outlives the drag and the
    // removal of the item.
    if (auto name = GetDraggedItemName()) lastDraggedItemName = *name;
}

void Inventory::PlaceItemToInventory(int itemNum, bool placeAgain) {
    const std::string heldBefore = ProgressKeys::itemWasInInventory(itemNum);
    // An item that was given and then used up is no longer in a slot, but its key is still set, so
    // only placeAgain gives it a second time.
    if (!ItemIsInInventory(itemNum) &&
        (!GameProgressRecord::PuzzleCompleted(heldBefore) || placeAgain)) {
        const int slot = GetFirstEmptySlot();
        if (slot < 0) {
            Log::warning("INVENTORY FULL: item " + std::to_string(itemNum) + " is not given");
        } else if (InventorySlot& s = *slotScripts[static_cast<std::size_t>(slot)];
                   s.IsItemCode(itemNum)) {
            // The key is set only once the code is known to have a sprite. Recorded earlier, a
            // refused item would count as held and could not be given normally later.
            s.PlaceItemToInventory(itemNum);
            GameProgressRecord::SetPuzzleAsCompleted(heldBefore);
        }
    }
    if (inventorySound) inventorySound->play();
    // While the lock is held this does nothing; the bar then comes up when InteractionController
    // applies the release.
    SlideInventoryUp();
}

void Inventory::PlaceItemToInventory(std::string_view itemName, bool placeAgain) {
    // An unknown name becomes -1, which IsItemCode refuses, so nothing is placed or recorded.
    PlaceItemToInventory(ItemNameToNum(itemName), placeAgain);
}

bool Inventory::HasRoomFor(int itemNum) const {
    return ItemIsInInventory(itemNum) || GetFirstEmptySlot() >= 0;
}

void Inventory::ReplaceItemInInventory(std::string_view oldSprite, int newNum) {
    if (inventorySound) inventorySound->play();
    // The old item goes only when the new one exists, so nothing is lost.
    if (InventorySlot* slot = firstSlotHolding(oldSprite); slot && slot->IsItemCode(newNum)) {
        // Removal comes first because it also resets the slot's stored item; done after the
        // placement it would wipe the new one.
        slot->RemoveItemFromSlot();
        slot->PlaceItemToInventory(newNum);
    }
    SlideInventoryUp();
}

void Inventory::ReplaceItemInInventory(std::string_view oldSprite, std::string_view newSprite) {
    ReplaceItemInInventory(oldSprite, ItemNameToNum(newSprite));
}

void Inventory::RemoveItemFromInventory(std::string_view spriteName) {
    if (InventorySlot* slot = firstSlotHolding(spriteName)) slot->RemoveItemFromSlot();
    // Lowers the bar once the last item is gone. The check also runs when no slot held the name.
    if (IsInventoryEmpty()) SlideInventoryDown();
}

bool Inventory::ItemIsInInventory(int itemNum) const {
    return std::any_of(slotScripts.begin(), slotScripts.end(), [&](const InventorySlot* s) {
        // slotEmpty is tested as well because an empty slot keeps -1 as its number, which is also
        // the code of an unknown name.
        return !s->slotEmpty && s->currSpriteNum == itemNum;
    });
}

bool Inventory::ItemIsInInventory(std::string_view spriteName) const {
    return ItemIsInInventory(ItemNameToNum(spriteName));
}

int Inventory::GetFirstEmptySlot() const {
    // Gaps are filled first: with slots 0 and 2 taken the answer is 1. The result indexes
    // slotScripts and is not a slotNum.
    for (std::size_t i = 0; i < slotScripts.size(); ++i)
        if (slotScripts[i]->slotEmpty) return static_cast<int>(i);
    return -1;
}

bool Inventory::IsInventoryEmpty() const {
    // With no slots at all this is true, so such a bar starts lowered and is never raised.
    return std::all_of(slotScripts.begin(), slotScripts.end(),
                       [](const InventorySlot* s) { return s->slotEmpty; });
}

bool Inventory::IsUserDraggingObject() const {
    return firstDraggingSlot() != nullptr;
}

bool Inventory::IsUserDraggingSprite(std::string_view spriteName) const {
    return std::any_of(slotScripts.begin(), slotScripts.end(), [&](const InventorySlot* s) {
        // The drag flag stays set while a released item flies back, so a target still finds it on
        // the release frame. A slot whose item was taken has no sprite name and matches nothing.
        return s->userDraggingObject && s->GetSlotSpriteName() == spriteName;
    });
}

std::optional<std::string> Inventory::GetDraggedItemName() const {
    const InventorySlot* slot = firstDraggingSlot();
    return slot ? slot->GetSlotSpriteName() : std::nullopt;
}

Vec3 Inventory::GetDraggedItemPosition() const {
    const InventorySlot* slot = firstDraggingSlot();
    return slot ? slot->GetInventoryItemPosition() : kNothingDragged;
}

void Inventory::SlideInventoryUp() {
    if (inventoryVisible || IsInventoryEmpty() || InteractionController::TaviInteracting) return;
    startSlide(slideDistance);
    // Set at the start of the slide, so repeated calls during it do not add another slideDistance.
    inventoryVisible = true;
}

void Inventory::SlideInventoryDown() {
    // Unlike the way up, the lock is not tested here: SetTaviInteractingTrue has already set it
    // when it lowers the bar.
    if (!inventoryVisible) return;
    startSlide(-slideDistance);
    inventoryVisible = false;
}

int Inventory::ItemNameToNum(std::string_view name) const {
    // Any slot could answer, as all hold the same item table; the first is asked.
    const int code = slotScripts.empty() ? -1 : slotScripts.front()->ItemNameToNum(name);
    if (code < 0)
        Log::error("Inventory on '" + object().path() + "': no item named '" + std::string(name) +
                   "'");
    return code;
}

const InventorySlot* Inventory::firstDraggingSlot() const {
    auto it = std::find_if(slotScripts.begin(), slotScripts.end(),
                           [](const InventorySlot* s) { return s->userDraggingObject; });
    return it == slotScripts.end() ? nullptr : *it;
}

InventorySlot* Inventory::firstSlotHolding(std::string_view spriteName) const {
    auto it = std::find_if(slotScripts.begin(), slotScripts.end(), [&](const InventorySlot* s) {
        return s->GetSlotSpriteName() == spriteName;
    });
    return it == slotScripts.end() ? nullptr : *it;
}

void Inventory::startSlide(float distance) {
    if (slide_.id) {
        stopSequence(slide_.id);
        // Finishes the interrupted slide at once. If a slide from -11 to -6 is turned around at
        // -8, the bar jumps to -6 and then goes down to -11; starting from -8 it would end at -13.
        // During the delay the end is not known yet, so it is worked out from the stored distance.
        object().setLocalPosition(
            slide_.end.value_or(object().localPosition() + Vec3{0, slide_.distance, 0}));
    }
    slide_ = {0, distance, std::nullopt};
    slide_.id = startSequence(SlideBy(distance));
}

Sequence Inventory::SlideBy(float distance) {
    co_await seconds(kSlideDelay);
    const Vec3 end = object().localPosition() + Vec3{0, distance, 0};
    slide_.end = end;
    for (float t = 0; t < 1; t += Time::deltaTime()) {
        // Each step starts from the current position, not from the first one, so t is the share of
        // the remaining way. t adds up frame times and the loop lasts about one second.
        object().setLocalPosition(Slerp(object().localPosition(), end, t));
        co_await nextFrame();
    }
    // Lands exactly on the end, whatever the last frame left over; clearing slide_ then tells
    // startSlide that nothing is running.
    object().setLocalPosition(end);
    slide_ = {};
}

namespace {
const ComponentRegistration<Inventory> registration{
    "Inventory",
    [](FieldList<Inventory>& f) { f.add("slideDistance", &Inventory::slideDistance); }};
} // namespace

} // namespace tavi
