#pragma once
// A pile of earth that grows a rose: the full bucket dragged and let go
// within 5 units of it empties the bucket (the third watering uses it up),
// and the pile's animation grows the rose. The rose's tappable is the child
// "FlowerInteract", moved up onto the bloom once watered.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace tavi {

class Animator;
class Inventory;
class SpriteRenderer;

class WaterFlower : public Component {
public:
    // Piles watered so far, in any visit.
    static inline ClassField<int> numberOfWateredFlowers{0};
    Ref<Inventory> inventoryInstance;
    bool prepareForMouseUp = false;
    // The pile's own sprite: empty until the rose grows.
    Ref<SpriteRenderer> roseRenderer;
    // The grown rose, shown at once on a visit after the watering.
    SpriteRef roseSprite;
    int pileNum = 0;
    SceneObject* flowerInteract = nullptr;
    bool roseWatered = false;

    // The rose is picked: the pile keeps only its heap of earth.
    void RemoveRose();

protected:
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    void Water();
    void liftTappable();
    void stopAnimation();
};

} // namespace tavi
