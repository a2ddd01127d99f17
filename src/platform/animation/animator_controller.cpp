/*
 * Holds a finished state machine and works out its lookups once. The constructor takes over the
 * lists, maps parameter and state names to their positions, and gives each state its own list of
 * transitions to test. After that the methods only read, and the indices they return are positions
 * in the stored lists.
 */
#include "platform/animation/animator_controller.hpp"

namespace tavi {
namespace {

int Find(const std::map<std::string, int, std::less<>>& index, std::string_view name) {
    const auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

} // namespace

AnimatorController::AnimatorController(std::string source, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorState> states,
                                       std::vector<AnimatorTransition> transitions, int defaultState,
                                       AnimationSlotTable slots)
    : source_(std::move(source)), parameters_(std::move(parameters)), states_(std::move(states)),
      transitions_(std::move(transitions)), defaultState_(defaultState), slots_(std::move(slots)) {
    // emplace keeps the first of two equal names, so a repeated name finds the earlier entry.
    for (std::size_t i = 0; i < parameters_.size(); ++i) parameterIndex_.emplace(parameters_[i].name, static_cast<int>(i));
    for (std::size_t i = 0; i < states_.size(); ++i) stateIndex_.emplace(states_[i].name, static_cast<int>(i));
    transitionsToTry_.resize(states_.size());
    // With transitions 0 (state 1 to 2), 1 (any to 2) and 2 (any to 1), state 1 gets {1, 0} and
    // state 2 gets {2}.
    for (int state = 0; state < static_cast<int>(states_.size()); ++state) {
        // An any-state transition never re-enters the state already playing.
        for (std::size_t i = 0; i < transitions_.size(); ++i)
            if (transitions_[i].from == AnimatorTransition::kAnyState && transitions_[i].to != state)
                transitionsToTry_[state].push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < transitions_.size(); ++i)
            if (transitions_[i].from == state) transitionsToTry_[state].push_back(static_cast<int>(i));
    }
}

int AnimatorController::findParameter(std::string_view name) const { return Find(parameterIndex_, name); }
int AnimatorController::findState(std::string_view name) const { return Find(stateIndex_, name); }

} // namespace tavi
