#pragma once
// The tappable by the lake that opens the ball close-up. It goes once the
// ball puzzle is solved, on the spot or on a later visit.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class BallPuzzleInteract : public Interact {
public:
    Ref<SceneObject> puzzleBG;

    // Takes the lock (the inventory bar slides down) and opens the close-up.
    void PickUpObject();

protected:
    void onFirstFrame() override;
    void onFrame() override;
    bool tapAccepted() const override;
    void onTap() override { PickUpObject(); }
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
