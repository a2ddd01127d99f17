#pragma once
// An item lying in the world. It sits on the item's highlight (a child of the
// item as drawn): near Tavi the highlight shows, and a released tap on it
// puts the item in the inventory and records it as picked up for good.

#include "interaction/interact.hpp"
#include "progress/progress_key.hpp"

#include "platform/class_state.hpp"
#include "platform/ref.hpp"

#include <string>

namespace tavi {

class Inventory;

class PickableObjectInteract : public Interact {
public:
    // A tap takes the item only while its highlight is more visible than this.
    static constexpr float kTappableAlpha = 0.5f;
    static constexpr float kShownAlpha = 0.8f;

    bool objectPickedUp = false;
    // Every copy of the wandering spider goes once one is caught.
    static inline ClassField<bool> spiderPickedUp{false};
    SceneObject* parentObject = nullptr;
    Ref<Inventory> inventoryInstance;
    ProgressKey puzzleName;
    int inventoryObjectCode = 0;
    bool destroyParentWhenPickedUp = false;
    // Fade the highlight in and out as every tappable does, instead of
    // showing it at once.
    bool gradualReveal = false;
    std::string interactTag;

    void PickUpObject();
    HotspotKind hotspotKind() const override { return HotspotKind::Sparkle; }

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void showHighlight() override;
    bool tapAccepted() const override;
    void onTap() override { PickUpObject(); }

private:
    void showWhenNear();
};

} // namespace tavi
