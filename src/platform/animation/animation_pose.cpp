/*
 * Stores slot values with a written flag, and combines two poses slot by slot; both must be sized
 * for the same slot table.
 */
#include "platform/animation/animation_pose.hpp"

#include "platform/math.hpp"

namespace tavi {

void AnimationPose::clear(std::size_t slotCount) {
    values_.assign(slotCount, AnimationSlotValue{});
}

void AnimationPose::set(int slot, float value) {
    values_[slot].value = value;
    values_[slot].written = true;
}

void AnimationPose::setSprite(int slot, SpriteRef sprite) {
    values_[slot].sprite = std::move(sprite);
    values_[slot].written = true;
}

void AnimationPose::blendFrom(const AnimationPose& from, float weight, const AnimationSlotTable& table) {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        AnimationSlotValue& to = values_[i];
        if (!to.written || !from.values_[i].written || !IsContinuous(table.slots()[i].property)) continue;
        // The weight counts towards this pose: from 0 to 10 at 0.25 gives 2.5.
        to.value = Lerp(from.values_[i].value, to.value, weight);
    }
}

void AnimationPose::overwriteWith(const AnimationPose& other) {
    // Slots unwritten in other keep their value here, so repeated calls accumulate the latest
    // value of every slot.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (other.values_[i].written) values_[i] = other.values_[i];
}

} // namespace tavi
