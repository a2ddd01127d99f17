#pragma once
// The grown rose's tappable, the pile's child "FlowerInteract". Until the
// rose grows its highlight marks the pile while the full bucket is dragged
// near it; afterwards it shows near Tavi as every tappable does, and a tap
// on a bloom (a picture named with "Rose") picks the rose for good.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class Inventory;
class SpriteRenderer;
class WaterFlower;

class FlowerInteract : public Interact {
public:
    SceneObject* flower = nullptr;
    // The item code of this pile's rose.
    int flowerInventoryNum = 0;
    Ref<Inventory> inventoryInstance;
    Ref<SpriteRenderer> flowerRenderer;
    Ref<WaterFlower> flowerScript;

    HotspotKind hotspotKind() const override { return HotspotKind::Sparkle; }

protected:
    void onFirstFrame() override;
    void showHighlight() override;
    void onTap() override;
    void onValidate(SceneCheck& check) const override;

private:
    bool bloomShown() const;
};

} // namespace tavi
