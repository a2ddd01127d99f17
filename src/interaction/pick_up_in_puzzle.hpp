#pragma once
// An item inside a close-up overlay (a gem a puzzle reveals). The overlay
// calls PickUpObject when the player taps it: the item goes to the
// inventory, the world tappable that opened the overlay goes for good, and a
// gem seen for the first time raises the count of found gems.

#include "progress/progress_key.hpp"

#include "platform/component.hpp"

#include <string>

namespace tavi {

class Inventory;
class SceneObject;

class PickUpInPuzzle : public Component {
public:
    Ref<Inventory> inventoryInstance;
    // The world tappable that opened the overlay; it goes once the item is taken.
    Ref<SceneObject> puzzleInteract;
    ProgressKey puzzleName;
    int itemNum = 0;

    void PickUpObject();
    // One more gem found: the count rises, and the fourth and the fifth each
    // reveal their letter ("Improvement", "Final").
    static void CountFoundGem();

protected:
    void start() override;
};

} // namespace tavi
