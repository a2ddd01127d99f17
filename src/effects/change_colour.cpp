#include "effects/change_colour.hpp"

#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

void ChangeColour::start() {
    objectRenderer = object().getComponent<SpriteRenderer>();
    if (!objectRenderer) {
        Log::error("ChangeColour on '" + object().path() + "': needs a SpriteRenderer");
        return;
    }
    startSequence(Swing());
}

Sequence ChangeColour::Swing() {
    for (;;) {
        for (const auto& [from, to] : {std::pair{originalColor, newColor}, std::pair{newColor, originalColor}}) {
            for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
                objectRenderer->color = Lerp(from, to, t);
                co_await nextFrame();
            }
        }
    }
}

namespace {
const ComponentRegistration<ChangeColour> registration{"ChangeColour", [](FieldList<ChangeColour>& f) {
    f.add("originalColor", &ChangeColour::originalColor).add("newColor", &ChangeColour::newColor);
}};
} // namespace

} // namespace tavi
