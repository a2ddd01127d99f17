#pragma once
// Finds the objects a controller's tracks animate, below the animator's
// object, and reads or writes their values. A missing object or component
// is logged once and skipped: content mistakes must not stop the game.

#include "platform/animation/animation_pose.hpp"
#include "platform/animation/animator_controller.hpp"

#include <cstdint>
#include <vector>

namespace tavi {

class SceneObject;

class AnimationTargets {
public:
    void bind(SceneObject& root, const AnimatorController& controller);

    // Every slot whose object and component exist gets the current value.
    void capture(AnimationPose& pose);
    // Writes the slots written in the pose.
    void apply(const AnimationPose& pose);

private:
    enum Problem : std::uint8_t { kNoObject = 1, kNoGraphic = 2, kNoSpriteGraphic = 4 };

    // Objects are looked up on every use, so one destroyed by the game is
    // never written through a stale pointer.
    SceneObject* resolve(int target);
    void report(int target, Problem problem, const char* what);

    SceneObject* root_ = nullptr;
    const AnimatorController* controller_ = nullptr;
    std::vector<std::uint8_t> reported_;
};

} // namespace tavi
