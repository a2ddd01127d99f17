#pragma once
// The interaction lock: while it is set, taps do not walk Tavi, tappable
// objects are off and the inventory bar stays down. A release takes effect
// only at the end of the frame, so the tap that ends an interaction cannot
// also start a walk or open something else.

#include "platform/class_state.hpp"
#include "platform/component.hpp"

namespace tavi {

class Inventory;

class InteractionController : public Component {
public:
    static inline ClassField<bool> TaviInteracting{false};
    static inline ClassField<bool> TaviInteractingTemporarily{false};
    // A release was asked for; it is applied at the end of the frame.
    static inline ClassField<bool> TaviInteractingTurnedOff{false};
    static inline ClassField<Ref<Inventory>> inventoryInstance;
    // From taking the lock until the end of that frame: an overlay opened by
    // a release ignores that same release.
    static inline ClassField<bool> interactionJustStarted{true};
    // A second interaction stacked on an open one; the next release only cancels it.
    static inline ClassField<bool> doubleInteraction{false};

    static void SetTaviInteractingTrue(bool keepInventory, bool noDouble);
    static void SetTaviInteractingFalse();
    // Locks for the rest of this frame only, without touching Tavi or the bar.
    static void SetTaviInteractingTemporarily();
    static bool IsTaviInteracting() { return TaviInteracting; }

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace tavi
