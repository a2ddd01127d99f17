#pragma once
// The values of a controller's slots at one moment; a slot a clip does not
// animate stays unwritten and leaves its object's value alone.

#include "platform/animation/animation_slot_table.hpp"
#include "platform/sprite.hpp"

#include <vector>

namespace tavi {

struct AnimationSlotValue {
    // A channel, or 0/1 for the active flag.
    float value = 0;
    SpriteRef sprite;
    bool written = false;
};

class AnimationPose {
public:
    // All slots unwritten.
    void clear(std::size_t slotCount);

    void set(int slot, float value);
    void setSprite(int slot, SpriteRef sprite);
    const AnimationSlotValue& operator[](int slot) const { return values_[slot]; }
    std::size_t size() const { return values_.size(); }

    // Continuous slots written here start at weight 0 from their value in
    // from (where written there) and reach their own value at weight 1.
    void blendFrom(const AnimationPose& from, float weight, const AnimationSlotTable& table);
    // Copies the slots written in other.
    void overwriteWith(const AnimationPose& other);

private:
    std::vector<AnimationSlotValue> values_;
};

} // namespace tavi
