#pragma once
// The monument of souls on the fox island's knoll. Each of the three souls
// dragged from the bar and let go within reach of its own slot goes in and
// shows there; with all three in place the monument's top rises and the
// fire it kept is revealed, to be taken to the cave.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace tavi {

class Inventory;
class SceneObject;

class Monument : public Component {
public:
    // A soul goes in when let go this near its slot (world units).
    static constexpr float kSlotReach = 5;
    // Where the top stands once risen (local), and the rate of the rise (per second).
    static constexpr Vec3 kRaisedTop{0.08f, 4.9f, 0};
    static constexpr float kRiseRate = 0.7f;

    Ref<Inventory> inventoryInstance;
    bool prepareForMouseUpFox = false;
    bool prepareForMouseUpOwl = false;
    bool prepareForMouseUpAstronomer = false;
    bool foxSoulInserted = false;
    bool owlSoulInserted = false;
    bool astronomerSoulInserted = false;
    bool puzzleCompleted = false;
    Ref<SceneObject> insertFoxSoul;
    Ref<SceneObject> insertedFoxSoul;
    Ref<SceneObject> insertOwlSoul;
    Ref<SceneObject> insertedOwlSoul;
    Ref<SceneObject> insertAstronomerSoul;
    Ref<SceneObject> insertedAstronomerSoul;
    Ref<SceneObject> monumentTop;
    Ref<SceneObject> fireInteract;

protected:
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    // One soul's slot: its item, its key and the monument's fields for it.
    struct Slot {
        const char* item;
        const char* key;
        bool Monument::*ready;
        bool Monument::*inserted;
        Ref<SceneObject> Monument::*slot;
        Ref<SceneObject> Monument::*shown;
    };
    static const Slot kSlots[3];

    bool readyFor(const Slot& s) const;
    Sequence RaiseTop();
};

} // namespace tavi
