// The inventory in scripts: `item NAME` holds while a slot holds the item of
// that sprite name, `no-item NAME` while none does, and
// `drag-item ITEM TARGET [SECONDS]` drags the item out of its slot to the
// target and lets go there, then waits until the bar has settled.

#include "script_runner.hpp"
#include "script_vocabulary.hpp"

#include "interaction/inventory.hpp"
#include "interaction/inventory_slot.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/scene.hpp"

#include <cmath>

namespace tavi::app {
namespace {

constexpr double kDefaultDragSeconds = 0.5;
// How long the bar may take to come up, and the dropped item to fly home.
constexpr double kSettleSeconds = 5;

Inventory* findInventory(Engine& engine) {
    const Scene* scene = engine.activeScene();
    SceneObject* bar = scene ? scene->find("Inventory") : nullptr;
    return bar ? bar->getComponent<Inventory>() : nullptr;
}

InventorySlot* slotHolding(const Inventory& inventory, const std::string& item) {
    for (InventorySlot* slot : inventory.slotScripts)
        if (slot->GetSlotSpriteName() == item) return slot;
    return nullptr;
}

// What the bar holds, for a message.
std::string held(const Inventory& inventory) {
    std::string out;
    for (const InventorySlot* slot : inventory.slotScripts)
        if (auto name = slot->GetSlotSpriteName()) out += (out.empty() ? "" : ", ") + *name;
    return out.empty() ? "the inventory is empty" : "it holds " + out;
}

ConditionReader itemHeld(bool wanted) {
    return [wanted](ScriptArgs& args) {
        const std::string item = args.text("an item's sprite name");
        return ScriptCondition{
            (wanted ? "item " : "no-item ") + item, [wanted, item](Engine& engine) {
                const Inventory* inventory = findInventory(engine);
                if (!inventory) return ScriptFinding{false, "no Inventory in the scene", true};
                const bool holds = slotHolding(*inventory, item) != nullptr;
                return ScriptFinding{holds == wanted, held(*inventory)};
            }};
    };
}

// The bar is up at the bottom edge of its camera's view and not moving.
ScriptCondition barUp() {
    return {"the inventory bar up", [](Engine& engine) {
                const Inventory* inventory = findInventory(engine);
                if (!inventory) return ScriptFinding{false, "no Inventory in the scene"};
                const SceneObject& bar = inventory->object();
                const SceneObject* parent = bar.parent();
                const Camera* camera = parent ? parent->getComponent<Camera>() : Camera::main();
                const float upY =
                    (parent ? parent->position().y : 0) - (camera ? camera->orthographicSize : 0);
                const bool up =
                    inventory->inventoryVisible && std::abs(bar.position().y - upY) < 1e-3f;
                return ScriptFinding{up, "the bar is down or sliding"};
            }};
}

ScriptCondition dragOver() {
    return {"no item dragged", [](Engine& engine) {
                const Inventory* inventory = findInventory(engine);
                const bool over = !inventory || !inventory->IsUserDraggingObject();
                return ScriptFinding{over, "an item is still flying back"};
            }};
}

ScriptAction dragItem(ScriptArgs& args) {
    const std::string item = args.text("the item's sprite name");
    const ScriptTarget target = ScriptTarget::read(args);
    const double seconds =
        args.done() ? kDefaultDragSeconds : args.seconds("seconds of dragging");
    return [item, target, seconds](ScriptRunner& r) {
        r.runUntil(barUp(), kSettleSeconds);
        const Inventory* inventory = findInventory(r.engine());
        const InventorySlot* slot = slotHolding(*inventory, item);
        if (!slot) ScriptArgs::fail("no slot holds '" + item + "': " + held(*inventory));
        const Camera* camera = Camera::main();
        if (!camera) ScriptArgs::fail("no main camera to drag through");
        const Vec2 from = camera->worldToScreenPoint(slot->object().position());
        r.drag(from, r.screenPoint(target), seconds);
        r.runUntil(dragOver(), kSettleSeconds);
    };
}

} // namespace

void addInventoryScriptWords(ScriptVocabulary& v) {
    v.addCondition("item", itemHeld(true));
    v.addCondition("no-item", itemHeld(false));
    v.addCommand("drag-item", dragItem);
}

} // namespace tavi::app
