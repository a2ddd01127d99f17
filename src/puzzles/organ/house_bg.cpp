#include "puzzles/organ/house_bg.hpp"

#include "interaction/inventory.hpp"
#include "puzzles/organ/gramophone.hpp"

#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void HouseBG::onFirstFrame() {
    if (SceneObject* bar = object().scene().find("Inventory")) inventoryInstance = bar->getComponent<Inventory>();
}

// A release that ends a drag of an item belongs to whatever takes the item.
bool HouseBG::onRelease(const std::vector<SceneObject*>& hits) {
    if (inventoryInstance && inventoryInstance->IsUserDraggingObject()) return true;
    for (SceneObject* o : hits) {
        if (o->name() == "Gramophone") {
            if (auto* g = o->getComponent<Gramophone>()) g->ToggleRecord();
            return true;
        }
        if (o->name().find("BG") == std::string::npos) return true;
    }
    if (!hits.empty()) HidePuzzle();
    return true;
}

// However the room is left (its background, its close control, the back
// key), the arm is up when it opens again.
void HouseBG::onDisable() {
    if (gramophone) gramophone->PutTopUp();
}

void HouseBG::onValidate(SceneCheck& check) const {
    if (!gramophone) check.problem("gramophone", "names no gramophone");
}

namespace {
const ComponentRegistration<HouseBG, PuzzleBG> registration{"HouseBG", [](FieldList<HouseBG>& f) {
    f.add("gramophone", &HouseBG::gramophone);
}};
} // namespace

} // namespace tavi
