#pragma once
// The interaction lock: while it is set, taps do not walk Tavi, tappable
// objects are off and the inventory bar stays down. A release takes effect
// only at the end of the frame, so the tap that ends an interaction cannot
// also start a walk or open something else.

#include "platform/component.hpp"

namespace tavi {

class Inventory;

class InteractionController : public Component {
public:
    static bool TaviInteracting;
    static bool TaviInteractingTemporarily;
    // A release was asked for; it is applied at the end of the frame.
    static bool TaviInteractingTurnedOff;
    static Inventory* inventoryInstance;
    // From taking the lock until the end of that frame: an overlay opened by
    // a release ignores that same release.
    static bool interactionJustStarted;
    // A second interaction stacked on an open one; the next release only cancels it.
    static bool doubleInteraction;

    static void SetTaviInteractingTrue(bool keepInventory, bool noDouble);
    static void SetTaviInteractingFalse();
    // Locks for the rest of this frame only, without touching Tavi or the bar.
    static void SetTaviInteractingTemporarily();
    static bool IsTaviInteracting() { return TaviInteracting; }

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
};

} // namespace tavi
