#pragma once
// The plain tappable that opens a close-up overlay, and retires once the
// puzzle in that overlay has been solved.

#include "interaction/interact.hpp"

#include <string>

namespace tavi {

class StoneInteract : public Interact {
public:
    // The overlay to open.
    SceneObject* puzzleBG = nullptr;
    // A progress key; once it reads as completed the tappable is gone.
    std::string puzzleToCompleteName;
    // Keep the inventory bar up while the overlay is open (overlays that take items).
    bool keepInventory = false;

    void ActivatePuzzle();

protected:
    void start() override;
    void update() override;
};

} // namespace tavi
