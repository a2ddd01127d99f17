/*
 * Plays a 0.6 s ripple: Show() restarts the clock, places and activates the object, and update()
 * grows and fades it, then deactivates it.
 */
#include "world/no_ripple.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

void NoRipple::awake() {
    sprite_ = object().getComponent<SpriteRenderer>();
    restScale_ = object().localScale();
}

void NoRipple::Show(Vec2 at) {
    age_ = 0;
    object().setPosition({at.x, at.y, object().position().z});
    object().setActive(true);
    update();
}

void NoRipple::update() {
    const float t = age_ / kSeconds;
    if (t >= 1) {
        object().setActive(false);
        return;
    }
    // Scaled from the resting size, so nothing accumulates. At 0.3 s, t is 0.5: scale 0.85, alpha
    // 0.9 * 0.75 = 0.675.
    object().setLocalScale(restScale_ * (0.7f + 0.3f * t));
    if (sprite_) sprite_->color.a = 0.9f * (1 - t * t);
    age_ += Time::deltaTime();
}

namespace {
const ComponentRegistration<NoRipple> registration{"NoRipple", [](FieldList<NoRipple>&) {}};
} // namespace

} // namespace tavi
