#pragma once
// The kiln's glow: it lights up while something dragged from the bar is
// within reach of the kiln and fades when it leaves. It takes no taps.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class Inventory;

class GlazerInteract : public Interact {
public:
    static constexpr float kReach = 5;

    Ref<Inventory> inventoryInstance;

protected:
    void onFirstFrame() override;
    void showHighlight() override;
    bool tapAccepted() const override { return false; }
};

} // namespace tavi
