/*
 * Runs the state machine of a controller and shows its result on the scene. Each update takes up a
 * changed controller, advances the played time and any blend, tries the transitions of the current
 * state and then samples the clip into a pose for the targets. Setters only change parameter
 * values, which the next update without a running blend acts on. The shown pose is carried from
 * frame to frame as the starting point of the next blend.
 */
#include "platform/animation/animator.hpp"

#include "platform/log.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>
#include "platform/scene_file/component_types.hpp"

namespace tavi {
namespace {

// Whether the exit point was reached. In a looping clip a point below 1 comes
// back every pass: it holds from that point to the end of each pass, and in a
// frame that stepped over it.
bool ExitTimeReached(bool loop, float exitTime, float before, float after) {
    // Time counts on past 1, so an exit point of 2.5 in a looping clip is reached halfway through
    // the third pass and holds from then on.
    if (!loop || exitTime >= 1) return after >= exitTime;
    // With exit point 0.75, a frame from 0.7 to 1.1 ends at 0.1 of the next pass, but floor(0.35)
    // = 0 exceeds floor(-0.05) = -1, so the step over it counts.
    return after - std::floor(after) >= exitTime || std::floor(after - exitTime) > std::floor(before - exitTime);
}

} // namespace

void Animator::awake() { bind(); }

bool Animator::bind() {
    if (!controller) return false;
    if (bound_ == controller) return true;
    bound_ = controller;
    targets_.bind(object(), *bound_);
    // The rest pose has to be captured before any clip is applied, since restart puts these values
    // back.
    rest_.clear(bound_->slots().slots().size());
    targets_.capture(rest_);
    shown_ = rest_;
    resetParameters();
    enter(bound_->defaultState(), 0);
    return true;
}

void Animator::report(std::string_view name, const std::string& problem) const {
    if (!reported_.emplace(name).second) return;
    const std::string source = controller ? controller->source() + ": " : std::string();
    Log::warning(source + "animator on '" + object().path() + "': " + problem + "; ignored");
}

int Animator::parameter(std::string_view name, AnimatorParameter::Kind kind) const {
    const std::string quoted = "'" + std::string(name) + "'";
    const std::string wanted = kind == AnimatorParameter::Kind::Trigger ? "trigger" : "bool";
    if (!controller) {
        report(name, "no controller for " + wanted + " " + quoted);
        return -1;
    }
    const int index = controller->findParameter(name);
    if (index >= 0 && controller->parameters()[index].kind == kind) return index;
    report(name, index < 0 ? "no parameter " + quoted : "parameter " + quoted + " is not a " + wanted);
    return -1;
}

void Animator::setTrigger(std::string_view name) { setValue(name, AnimatorParameter::Kind::Trigger, true); }
void Animator::resetTrigger(std::string_view name) { setValue(name, AnimatorParameter::Kind::Trigger, false); }
void Animator::setBool(std::string_view name, bool value) { setValue(name, AnimatorParameter::Kind::Bool, value); }

void Animator::setValue(std::string_view name, AnimatorParameter::Kind kind, bool value) {
    // Binding first matters after a controller change: a later bind would reset the parameters and
    // lose this value.
    bind();
    if (const int i = parameter(name, kind); i >= 0) values_[i] = value;
}

bool Animator::getBool(std::string_view name) const {
    const int i = parameter(name, AnimatorParameter::Kind::Bool);
    if (i < 0) return false;
    // A const call cannot bind, so for a controller not yet taken up it answers with the default
    // that binding would set.
    return bound_ == controller ? values_[i] : controller->parameters()[i].defaultValue;
}

void Animator::resetParameters() {
    values_.clear();
    for (const AnimatorParameter& p : bound_->parameters())
        values_.push_back(p.kind == AnimatorParameter::Kind::Bool && p.defaultValue);
}

void Animator::restart() {
    if (!bind()) return;
    // Restores values that only other states animate, which the default state's clip would leave
    // as they were.
    targets_.apply(rest_);
    shown_ = rest_;
    resetParameters();
    enter(bound_->defaultState(), 0);
    applyPose();
}

std::string_view Animator::currentStateName() const {
    if (!controller) return {};
    return controller->states()[bound_ == controller ? state_ : controller->defaultState()].name;
}

float Animator::normalizedTime() const {
    if (!controller || bound_ != controller) return 0;
    return played_ / bound_->states()[state_].clip.length;
}

void Animator::update() {
    if (!bind()) return;
    const float dt = Time::deltaTime();
    const float before = normalizedTime();
    played_ += dt * bound_->states()[state_].speed;
    // A blend of 0.25 s at 0.1 s a frame ends in the third frame, and transitions are tried in
    // that same frame.
    if (blendSeconds_ > 0 && (blendElapsed_ += dt) >= blendSeconds_) blendSeconds_ = 0;
    // No transition interrupts a blend; triggers wait for its end.
    if (blendSeconds_ == 0) tryTransitions(before, normalizedTime());
    applyPose();
}

bool Animator::holds(const AnimatorTransition& transition, float before, float after) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const bool wanted = c.kind != AnimatorCondition::Kind::BoolFalse;
        // All conditions must hold; a trigger counts as wanted true, like BoolTrue.
        if (values_[c.parameter] != wanted) return false;
    }
    return !transition.hasExitTime ||
           ExitTimeReached(bound_->states()[state_].clip.loop, transition.exitTime, before, after);
}

void Animator::tryTransitions(float before, float after) {
    for (int index : bound_->transitionsToTry(state_)) {
        const AnimatorTransition& transition = bound_->transitions()[index];
        if (!holds(transition, before, after)) continue;
        // Triggers are used up only once the whole transition holds, so one waiting for its exit
        // time keeps them set. Triggers it does not name stay set too.
        for (const AnimatorCondition& c : transition.conditions)
            if (c.kind == AnimatorCondition::Kind::Trigger) values_[c.parameter] = false;
        enter(transition.to, transition.duration);
        // At most one transition is taken per frame, the first that holds in the controller's
        // order.
        return;
    }
}

void Animator::enter(int state, float blendSeconds) {
    state_ = state;
    played_ = 0;
    blendSeconds_ = blendSeconds;
    blendElapsed_ = 0;
    // Copied before the new state writes anything, so the blend starts from what is on screen.
    if (blendSeconds > 0) blendFrom_ = shown_;
}

void Animator::applyPose() {
    const AnimatorState& state = bound_->states()[state_];
    frame_.clear(bound_->slots().slots().size());
    state.clip.sample(state.clip.clipTime(played_), frame_);
    if (blendSeconds_ > 0) frame_.blendFrom(blendFrom_, blendElapsed_ / blendSeconds_, bound_->slots());
    targets_.apply(frame_);
    // Merged rather than replaced: slots this state does not animate keep what earlier states
    // left, and a later blend can start from them.
    shown_.overwriteWith(frame_);
}

namespace {
const ComponentRegistration<Animator> registration{"Animator", [](FieldList<Animator>& f) {
    f.add("controller", &Animator::controller);
}};
} // namespace

} // namespace tavi
