/*
 * Moves values between scene objects and poses for one controller. After bind, capture reads the
 * current values into a pose and apply writes a pose back; both walk the slot table target by
 * target and find each object through resolve. What cannot be found goes to report, and the
 * remaining targets are still handled.
 */
#include "platform/animation/animation_targets.hpp"

#include "platform/log.hpp"
#include "platform/render/graphic.hpp"
#include "platform/scene_object.hpp"

namespace tavi {
namespace {

// Returns a reference so that capture can read and apply can write through the same selection. The
// last component takes every channel number not named before it.
float& Channel(Vec3& v, int channel) { return channel == 0 ? v.x : channel == 1 ? v.y : v.z; }
float& Channel(Rgba& c, int channel) { return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a; }

} // namespace

// Must run before capture or apply. Only pointers are kept, so the root and the controller have to
// outlive their use here.
void AnimationTargets::bind(SceneObject& root, const AnimatorController& controller) {
    root_ = &root;
    controller_ = &controller;
    // One byte of Problem bits per target; a new binding starts with none, so its problems are
    // logged afresh.
    reported_.assign(controller.slots().targets().size(), 0);
}

SceneObject* AnimationTargets::resolve(int target) {
    SceneObject* object = root_;
    // The walk stops at the first missing name with object null. A target without names is the
    // root itself.
    for (const std::string& name : controller_->slots().targets()[target].childNames)
        if (!(object = object->findChild(name))) break;
    if (!object) report(target, kNoObject, "no such child object");
    return object;
}

void AnimationTargets::report(int target, Problem problem, const char* what) {
    // The bits are separate, so a target already logged for a missing graphic can still be logged
    // for a missing sprite graphic.
    if (reported_[target] & problem) return;
    reported_[target] |= problem;
    Log::warning(controller_->source() + ": animator on '" + root_->path() + "': target '" +
                 controller_->slots().targets()[target].path + "': " + what + "; its tracks are skipped");
}

void AnimationTargets::capture(AnimationPose& pose) {
    const AnimationSlotTable& table = controller_->slots();
    for (int target = 0; target < static_cast<int>(table.targets().size()); ++target) {
        SceneObject* object = resolve(target);
        // The slots of a missing object stay as the pose had them; in a freshly cleared pose they
        // are unwritten, and apply then leaves them alone.
        if (!object) continue;
        Vec3 position = object->localPosition(), scale = object->localScale(), euler = object->localEulerAngles();
        for (int slot : table.slotsOfTarget(target)) {
            const AnimationSlot& s = table.slots()[slot];
            switch (s.property) {
            case AnimatedProperty::LocalPosition: pose.set(slot, Channel(position, s.channel)); break;
            case AnimatedProperty::LocalScale: pose.set(slot, Channel(scale, s.channel)); break;
            case AnimatedProperty::LocalEulerAngles: pose.set(slot, Channel(euler, s.channel)); break;
            case AnimatedProperty::Active: pose.set(slot, object->activeSelf() ? 1.0f : 0.0f); break;
            case AnimatedProperty::Color:
                if (auto* graphic = object->getComponent<Graphic>()) pose.set(slot, Channel(graphic->color, s.channel));
                else report(target, kNoGraphic, "no graphic for its colour");
                break;
            case AnimatedProperty::Sprite:
                if (auto* graphic = object->getComponent<SpriteGraphic>()) pose.setSprite(slot, graphic->sprite);
                else report(target, kNoSpriteGraphic, "no sprite graphic for its sprite");
                break;
            }
        }
    }
}

void AnimationTargets::apply(const AnimationPose& pose) {
    const AnimationSlotTable& table = controller_->slots();
    for (int target = 0; target < static_cast<int>(table.targets().size()); ++target) {
        SceneObject* object = resolve(target);
        if (!object) continue;
        // Starts from the current vectors because a clip may animate only some channels: with only
        // x animated, y and z go back unchanged.
        Vec3 position = object->localPosition(), scale = object->localScale(), euler = object->localEulerAngles();
        bool moved = false, scaled = false, turned = false;
        for (int slot : table.slotsOfTarget(target)) {
            const AnimationSlotValue& value = pose[slot];
            if (!value.written) continue;
            const AnimationSlot& s = table.slots()[slot];
            switch (s.property) {
            case AnimatedProperty::LocalPosition: Channel(position, s.channel) = value.value; moved = true; break;
            case AnimatedProperty::LocalScale: Channel(scale, s.channel) = value.value; scaled = true; break;
            case AnimatedProperty::LocalEulerAngles: Channel(euler, s.channel) = value.value; turned = true; break;
            // The flag travels as a float, 1 for active and 0 for inactive, so the middle decides.
            case AnimatedProperty::Active: object->setActive(value.value >= 0.5f); break;
            case AnimatedProperty::Color:
                if (auto* graphic = object->getComponent<Graphic>()) Channel(graphic->color, s.channel) = value.value;
                else report(target, kNoGraphic, "no graphic for its colour");
                break;
            case AnimatedProperty::Sprite:
                if (auto* graphic = object->getComponent<SpriteGraphic>()) graphic->sprite = value.sprite;
                else report(target, kNoSpriteGraphic, "no sprite graphic for its sprite");
                break;
            }
        }
        // Written after all slots of the target, so three animated channels cause one call, and a
        // property without written slots is not set at all.
        if (moved) object->setLocalPosition(position);
        if (scaled) object->setLocalScale(scale);
        if (turned) object->setLocalEulerAngles(euler);
    }
}

} // namespace tavi
