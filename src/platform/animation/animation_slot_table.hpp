#pragma once
// The values a controller's clips animate, numbered once per controller so
// poses are flat arrays and two states' poses line up slot by slot.

#include <string>
#include <string_view>
#include <vector>

namespace tavi {

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Color, Active, Sprite };

// Position, scale, rotation and colour blend; the active flag and the sprite switch.
bool IsContinuous(AnimatedProperty property);

// An object below the animator's own object, by a path of child names
// ("" is the animator's object itself).
struct AnimationTarget {
    std::string path;
    std::vector<std::string> childNames;
};

// One float channel of a property (x of a position, a of a colour), the
// active flag, or the sprite, of one target.
struct AnimationSlot {
    int target = 0;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int channel = 0;
};

class AnimationSlotTable {
public:
    // The slot for this target path, property and channel; the same
    // combination always gives the same slot.
    int slotFor(std::string_view targetPath, AnimatedProperty property, int channel);

    const std::vector<AnimationTarget>& targets() const { return targets_; }
    const std::vector<AnimationSlot>& slots() const { return slots_; }
    const std::vector<int>& slotsOfTarget(int target) const { return slotsByTarget_[target]; }

private:
    int targetFor(std::string_view path);

    std::vector<AnimationTarget> targets_;
    std::vector<AnimationSlot> slots_;
    std::vector<std::vector<int>> slotsByTarget_;
};

} // namespace tavi
