/*
 * Hands out target and slot numbers on first request and finds them again by linear search.
 * Numbers are indices into vectors that only grow, so they stay valid.
 */
#include "platform/animation/animation_slot_table.hpp"

#include <algorithm>

namespace tavi {

bool IsContinuous(AnimatedProperty property) {
    return property != AnimatedProperty::Active && property != AnimatedProperty::Sprite;
}

int AnimationSlotTable::targetFor(std::string_view path) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    AnimationTarget target{std::string(path), {}};
    // For "a/b" the passes take "a" at 0 and "b" at 2, then begin is 4 and the loop ends. An empty
    // path yields no names.
    for (std::size_t begin = 0; begin < path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        target.childNames.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    targets_.push_back(std::move(target));
    // Keeps slotsByTarget_ parallel to targets_.
    slotsByTarget_.emplace_back();
    return static_cast<int>(targets_.size() - 1);
}

int AnimationSlotTable::slotFor(std::string_view targetPath, AnimatedProperty property, int channel) {
    const int target = targetFor(targetPath);
    for (int slot : slotsByTarget_[target])
        if (slots_[slot].property == property && slots_[slot].channel == channel) return slot;
    slots_.push_back({target, property, channel});
    const int slot = static_cast<int>(slots_.size() - 1);
    slotsByTarget_[target].push_back(slot);
    return slot;
}

} // namespace tavi
