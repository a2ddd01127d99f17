/*
 * Copies a light's colour and strength onto a sprite every late update, scaling it from the size
 * it had at start.
 */
#include "puzzles/final/light_glow.hpp"

#include "platform/render/light2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void LightGlow::start() {
    sprite_ = object().getComponent<SpriteRenderer>();
    // Growth is always computed from this stored size; scaling the current size instead would
    // compound frame by frame.
    ownScale_ = object().localScale();
    // Applies the light's state at once, so the sprite doesn't wait for its first late update.
    lateUpdate();
}

void LightGlow::lateUpdate() {
    if (!sprite_ || !light) return;
    // At fullIntensity 1.5, an intensity of 0.75 gives 0.5; with grownScale 3 the sprite is then
    // twice its own size. Anything brighter stays at 1.
    const float a = Clamp01(light->intensity / fullIntensity);
    sprite_->color = Rgba{light->color.r, light->color.g, light->color.b, a};
    object().setLocalScale(ownScale_ * Lerp(1.0f, grownScale, a));
}

void LightGlow::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "a light's glow needs a sprite");
    if (!light) check.problem("light", "names no light");
    if (!(fullIntensity > 0)) check.problem("fullIntensity", "must be above 0");
}

namespace {
const ComponentRegistration<LightGlow> registration{"LightGlow", [](FieldList<LightGlow>& f) {
    f.add("light", &LightGlow::light).add("fullIntensity", &LightGlow::fullIntensity).add("grownScale", &LightGlow::grownScale);
}};
} // namespace

} // namespace tavi
