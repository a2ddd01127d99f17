#pragma once
// The plain tappable that opens a close-up overlay, and retires once the
// puzzle in that overlay has been solved. One whose puzzle waits for another
// opens a close-up that shows what it waits for until that is done.

#include "interaction/interact.hpp"
#include "progress/progress_key.hpp"

#include "platform/ref.hpp"

namespace tavi {

class StoneInteract : public Interact {
public:
    // The overlay to open.
    Ref<SceneObject> puzzleBG;
    // Once it reads as completed the tappable is gone.
    ProgressKey puzzleToCompleteName;
    // Keep the inventory bar up while the overlay is open (overlays that take items).
    bool keepInventory = false;
    // Until this reads as completed, a tap opens waitingBG instead.
    ProgressKey waitsFor;
    Ref<SceneObject> waitingBG;

    void ActivatePuzzle();
    // Removes every opener of that overlay with its highlight: its puzzle
    // is solved and closed for good.
    static void RetireOpenersOf(const SceneObject& overlay);

protected:
    void onFirstFrame() override;
    void onTap() override { ActivatePuzzle(); }
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
