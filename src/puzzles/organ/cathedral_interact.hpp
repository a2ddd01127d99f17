#pragma once
// The cathedral's door: a tap opens the organ close-up at the standard view
// with its notes playing. Once the water gem has been taken from the organ
// the door is no longer tappable.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class Cathedral;

class CathedralInteract : public Interact {
public:
    // The organ close-up (an OrganPuzzleController).
    Ref<SceneObject> puzzleBG;
    // The building with its Cathedral.
    Ref<SceneObject> cathedral;
    Ref<Cathedral> cathedralScript;

    void ActivatePuzzle();

protected:
    void onFirstFrame() override;
    void onTap() override { ActivatePuzzle(); }
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
