/*
 * Blends a sprite's colour back and forth between two set colours, one step a frame, by a phase
 * that runs from 0 to 1 and then turns round.
 */
#include "effects/change_colour.hpp"

#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

void ChangeColour::start() {
    objectRenderer = object().getComponent<SpriteRenderer>();
    if (!objectRenderer) Log::error("ChangeColour on '" + object().path() + "': needs a SpriteRenderer");
}

void ChangeColour::update() {
    if (!objectRenderer) return;
    // Tested before the blend, so the phase used stays below 1. The overshoot is dropped, and the
    // new leg opens at exactly the colour the last one was nearing.
    if (t_ >= 1) {
        t_ = 0;
        towardsNew_ = !towardsNew_;
    }
    objectRenderer->color = towardsNew_ ? Lerp(originalColor, newColor, t_) : Lerp(newColor, originalColor, t_);
    t_ += kRate * Time::deltaTime();
}

namespace {
const ComponentRegistration<ChangeColour> registration{"ChangeColour", [](FieldList<ChangeColour>& f) {
    f.add("originalColor", &ChangeColour::originalColor).add("newColor", &ChangeColour::newColor);
}};
} // namespace

} // namespace tavi
