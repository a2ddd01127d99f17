#pragma once
// A state machine definition: parameters, states playing clips, and the
// transitions between them. Loaded once and shared by every animator that
// plays it; nothing in it changes after loading.

#include "platform/animation/animation_clip.hpp"
#include "platform/animation/animation_slot_table.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

struct AnimatorParameter {
    enum class Kind { Trigger, Bool };
    std::string name;
    Kind kind = Kind::Trigger;
    // For a bool; a trigger starts unset.
    bool defaultValue = false;
};

struct AnimatorCondition {
    enum class Kind { Trigger, BoolTrue, BoolFalse };
    Kind kind = Kind::Trigger;
    int parameter = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    // All must hold.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // A fraction of the source state's clip.
    float exitTime = 1;
    // Seconds of blending into the new state; 0 switches at once.
    float duration = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

class AnimatorController {
public:
    AnimatorController(std::string source, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                       int defaultState, AnimationSlotTable slots);

    // The file it came from, for messages.
    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    const AnimationSlotTable& slots() const { return slots_; }

    // -1 when there is none of that name.
    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;

    // In the order they are tried: the any-state transitions (except those
    // into this state), then the state's own, each in file order.
    const std::vector<int>& transitionsToTry(int state) const { return transitionsToTry_[state]; }

private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_;
    AnimationSlotTable slots_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, int, std::less<>> stateIndex_;
    std::vector<std::vector<int>> transitionsToTry_;
};

} // namespace tavi
