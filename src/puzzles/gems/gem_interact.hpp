#pragma once
// The earth rock's tappable, the rock's child. While the rock is whole its
// highlight marks it when something is dragged near, and the hammer let go
// within 5 units breaks it (the hammer stays); broken, it shows near Tavi
// and a tap takes the earth gem, which takes the hammer's slot. The rock
// (the parent) carries the animator with the trigger "rockBroken".

#include "interaction/interact.hpp"

#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class AudioSource;
class Inventory;
class SpriteRenderer;

class GemInteract : public Interact {
public:
    static constexpr float kHammerReach = 5;

    Ref<Inventory> inventoryInstance;
    SpriteRenderer* parentRenderer = nullptr;
    bool rockBroken = false;
    bool prepareForMouseUp = false;
    // The broken rock without the gem, and with it.
    SpriteRef emptyRockSprite;
    SpriteRef brokenRockSprite;
    AudioSource* gemSound = nullptr;
    AudioSource* breakingSound = nullptr;

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void showHighlight() override;
    void onTap() override;
    void onValidate(SceneCheck& check) const override;

private:
    void showEmptyRock();
};

} // namespace tavi
