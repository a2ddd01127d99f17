/*
 * Copies a light's colour and intensity onto sprites each frame. The start picks the light and
 * records each sprite's alpha and the object's scale; the late update works from those records,
 * not from its own last result, so nothing builds up over time.
 */
#include "effects/light_glow.hpp"

#include "platform/render/light2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {

void LightGlow::start() {
    light_ = light ? light.get() : object().getComponent<Light2D>();
    glows_ = object().getComponentsInChildren<SpriteRenderer>(true);
    // Each sprite keeps its own alpha as its share of the glow.
    for (const SpriteRenderer* glow : glows_) alphas_.push_back(glow->color.a);
    ownScale_ = object().localScale();
}

void LightGlow::lateUpdate() {
    if (!light_) return;
    // A light switched off counts as strength 0, which makes the sprites transparent instead of
    // leaving the last glow.
    const float strength = light_->enabled() ? std::max(light_->intensity, 0.0f) * alphaAtFullIntensity : 0.0f;
    // With saturation 2, a channel of 0.9 lies 0.1 below white and shows as 0.8; the clamp keeps
    // strong tints from going below zero.
    const auto shown = [this](float c) { return Clamp01(1 - (1 - c) * saturation); };
    const Rgba colour{shown(light_->color.r), shown(light_->color.g), shown(light_->color.b)};
    for (std::size_t i = 0; i < glows_.size(); ++i)
        glows_[i]->color = colour.withAlpha(std::min(1.0f, alphas_[i] * strength));
    // At grownScale 1 the scale is left alone, so other code may set it.
    if (grownScale != 1) object().setLocalScale(ownScale_ * Lerp(1.0f, grownScale, std::min(1.0f, strength)));
}

void LightGlow::validate(SceneCheck& check) const {
    if (!light && !object().getComponent<Light2D>()) check.problem("light", "names no light, and none is on the object");
    if (object().getComponentsInChildren<SpriteRenderer>(true).empty())
        check.problem("", "a light's glow needs a sprite on the object or under it");
}

namespace {
const ComponentRegistration<LightGlow> registration{"LightGlow", [](FieldList<LightGlow>& f) {
    f.add("light", &LightGlow::light)
        .add("alphaAtFullIntensity", &LightGlow::alphaAtFullIntensity)
        .add("saturation", &LightGlow::saturation)
        .add("grownScale", &LightGlow::grownScale);
}};
} // namespace

} // namespace tavi
