#pragma once
// Plays an animator controller on its object: keeps the parameters, moves
// between states by the transitions, and writes the current pose every frame.
// The rules (frame order, trigger consumption, restart) are in docs/animation.md.

#include "platform/animation/animation_pose.hpp"
#include "platform/animation/animation_targets.hpp"
#include "platform/animation/animator_controller.hpp"
#include "platform/component.hpp"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class Animator : public Component {
public:
    // Taken up on creation or at the first call or frame after it changes.
    std::shared_ptr<const AnimatorController> controller;

    // Unknown names, and names of the other kind, are ignored with one log
    // line per name.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Back to the default state at time 0: triggers cleared, bools at their
    // defaults, any blend dropped, every animated value as it was when the
    // controller was taken up, then the default state's first frame applied.
    void restart();

    // Empty without a controller.
    std::string_view currentStateName() const;
    // Time in the current state over its clip's length; counts on past 1
    // (a looping clip's second pass is 1..2).
    float normalizedTime() const;
    // Blending into the current state.
    bool isInTransition() const { return blendSeconds_ > 0; }

protected:
    void awake() override;
    void update() override;

private:
    // Takes up a new controller; false without one.
    bool bind();
    void setValue(std::string_view name, AnimatorParameter::Kind kind, bool value);
    int parameter(std::string_view name, AnimatorParameter::Kind kind) const;
    void report(std::string_view name, const std::string& problem) const;
    void resetParameters();
    bool holds(const AnimatorTransition& transition, float before, float after) const;
    void tryTransitions(float before, float after);
    void enter(int state, float blendSeconds);
    void applyPose();

    std::shared_ptr<const AnimatorController> bound_;
    AnimationTargets targets_;
    // Trigger set or bool value, by parameter.
    std::vector<bool> values_;
    int state_ = 0;
    // Clip seconds played in the current state (its speed applied).
    float played_ = 0;
    float blendSeconds_ = 0;
    float blendElapsed_ = 0;
    // What the targets looked like when the controller was taken up, what
    // they show now, where a blend started, and this frame's pose.
    AnimationPose rest_, shown_, blendFrom_, frame_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace tavi
