#pragma once
// A vase's tappable, its child: while the vase is empty its highlight marks
// the vase when a rose is dragged near; while it holds a rose it shows near
// Tavi, and a tap gives the rose back. Gone once the roses are all right.

#include "interaction/interact.hpp"

#include "platform/ref.hpp"

namespace tavi {

class FlowerVessel;
class Inventory;

class VaseInteract : public Interact {
public:
    Ref<Inventory> inventoryInstance;
    Ref<FlowerVessel> vaseScript;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void showHighlight() override;
    void onTap() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
