#pragma once
// The dark cave's close-up. Dark, any tap closes it, and the large fire
// dragged from the bar and let go within reach lights it from where it was
// let go: the light (a sprite mask) grows until the whole interior shows.
// Lit, the interior (CaveScroll) scrolls sideways and the fire gem in it is
// taken with a tap; a tap elsewhere closes the cave. "FireUsedInCave" keeps
// it lit.

#include "interaction/puzzle_bg.hpp"

#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Inventory;

class Cave : public PuzzleBG {
public:
    static constexpr const char* kFire = "FireLarge";
    // How near the overlay's centre the fire must be let go (x-y plane).
    static constexpr float kReach = 30;
    // The light's scale when it fills the cave.
    static constexpr float kLitScale = 40;

    Ref<Inventory> inventoryInstance;
    bool prepareForMouseUp = false;
    Ref<SceneObject> caveMask;
    Vec3 firePos;
    Ref<SceneObject> fireGem;
    Ref<SceneObject> caveInside;
    bool puzzleCompleted = false;

    Sequence RevealCave();

protected:
    void onFirstFrame() override;
    void onOpen() override;
    // An item being dragged never closes the cave, by any means.
    bool acceptsTaps() const override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    bool itemDragged() const;
    void darkFrame();
    void litFrame();
    // Shown at load and hidden on the first frame; opened only after that.
    bool hiddenOnce_ = false;
};

} // namespace tavi
