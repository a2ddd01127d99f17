/*
 * Turns the pointer's place on the slider into a volume and draws the saved volume back. A press
 * or drag runs followPointer(), which gets a stepped percentage from percentAt() and writes it to
 * Settings if it differs. update() reads the volume anew through current() and places the fill,
 * knob and text, so they also follow changes made elsewhere.
 */
#include "settings/settings_slider.hpp"

#include "settings/settings.hpp"

#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/pointer_trigger.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavi {

void SettingsSlider::awake() {
    if (auto* trigger = object().getComponent<PointerTrigger>()) {
        trigger->onDown.addListener([this] { followPointer(); });
        trigger->onDrag.addListener([this] { followPointer(); });
    }
}

int SettingsSlider::current() const {
    return volume == Volume::Music ? Settings::musicVolume() : Settings::effectsVolume();
}

int SettingsSlider::percentAt(float localX) const {
    const auto* rect = object().getComponent<RectTransform>();
    // Without a width there is nothing to divide by; the present volume is returned, which
    // followPointer() then treats as no change.
    if (!rect || rect->rect().width <= 0) return current();
    const Rect r = rect->rect();
    // r.x is the rect's left edge in local coordinates. The clamp holds a drag past either end at
    // 0 or 100.
    const float share = std::clamp((localX - r.x) / r.width, 0.0f, 1.0f);
    // Rounds to the nearest step: with r.x -100 and width 200, localX 34 gives share 0.67, 13.4
    // steps, so 13 steps or 65 %.
    return static_cast<int>(std::lround(share * 100 / kStep)) * kStep;
}

void SettingsSlider::followPointer() {
    const auto local = UiLocalPoint(object(), Canvas::screenToCanvas(Input::mousePosition()));
    if (!local) return;
    const int percent = percentAt(local->x);
    // A drag within one step ends here, so the setter runs only when the percentage changes.
    if (percent == current()) return;
    if (volume == Volume::Music)
        Settings::setMusicVolume(percent);
    else
        Settings::setEffectsVolume(percent);
}

void SettingsSlider::update() {
    const auto* rect = object().getComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->rect();
    const int percent = current();
    const float share = static_cast<float>(percent) / 100;
    // Only the width and the knob's x are set; the height and y stay as the scene has them. At 65
    // % of a 200 wide rect starting at -100, the fill is 130 wide and the knob stands at 30.
    if (fill)
        if (auto* f = fill->getComponent<RectTransform>()) f->setSizeDelta({r.width * share, f->sizeDelta().y});
    if (knob)
        if (auto* k = knob->getComponent<RectTransform>())
            k->setAnchoredPosition({r.x + r.width * share, k->anchoredPosition().y});
    if (valueText) valueText->text = std::to_string(percent) + " %";
}

void SettingsSlider::validate(SceneCheck& check) const {
    if (!object().getComponent<RectTransform>() || !object().getComponent<PointerTrigger>())
        check.problem("", "a slider needs a RectTransform and a PointerTrigger on its object");
}

namespace {
const ComponentRegistration<SettingsSlider> registration{"SettingsSlider", [](FieldList<SettingsSlider>& f) {
    f.addEnum("volume", &SettingsSlider::volume,
              {{"Music", SettingsSlider::Volume::Music}, {"Effects", SettingsSlider::Volume::Effects}})
        .add("fill", &SettingsSlider::fill)
        .add("knob", &SettingsSlider::knob)
        .add("valueText", &SettingsSlider::valueText);
}};
} // namespace

} // namespace tavi
