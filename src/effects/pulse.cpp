/*
 * Swings an object's scale around a remembered size and turns it, both worked out afresh from the
 * clock rather than added up frame by frame.
 */
#include "effects/pulse.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {

void Pulse::awake() { initialScale = object().localScale().x; }

void Pulse::update() {
    const float time = Time::time();
    if (stopPulsing) {
        // Whoever scales the object now decides the size the pulse resumes from.
        initialScale = object().localScale().x;
    } else {
        // The amplitude is in hundredths of scale: 5 swings a size of 1 between 0.95 and 1.05 at
        // strength 1.
        const float s = initialScale + strength * amplitude * std::cos(time * frequency + phaseShift) / 100;
        object().setLocalScale({s, s, 1});
    }
    // The turn goes on even while stopPulsing halts the swing.
    Vec3 euler = object().localEulerAngles();
    euler.z = time * rotationSpeed;
    object().setLocalEulerAngles(euler);
}

namespace {
const ComponentRegistration<Pulse> registration{"Pulse", [](FieldList<Pulse>& f) {
    f.add("amplitude", &Pulse::amplitude)
        .add("frequency", &Pulse::frequency)
        .add("phaseShift", &Pulse::phaseShift)
        .add("rotationSpeed", &Pulse::rotationSpeed)
        .add("stopPulsing", &Pulse::stopPulsing);
}};
} // namespace

} // namespace tavi
