#pragma once
// A thing in the world that takes one item dragged onto it, by the drop
// contract of the inventory: while the item is dragged within reach the
// target shows its highlight, and a release there uses the item up, records
// the target's key and shows what the item became.

#include "progress/progress_key.hpp"

#include "platform/component.hpp"

#include <string>

namespace tavi {

class Inventory;
class SceneObject;

class ItemDropTarget : public Component {
public:
    // The item's sprite name.
    std::string itemName;
    // World units, measured in the x-y plane from the target to the dragged item.
    float radius = 0;
    // Progress key set once the item is taken.
    ProgressKey puzzleName;
    // Shown once the item is taken.
    Ref<SceneObject> revealedObject;
    // Shown while a release would take the item; optional.
    Ref<SceneObject> highlight;
    bool prepareForMouseUp = false;
    Ref<Inventory> inventoryInstance;

protected:
    void start() override;
    void update() override;

private:
    void showTaken(bool taken);
};

} // namespace tavi
