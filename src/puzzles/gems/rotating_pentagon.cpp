/*
 * Sets its object's angle anew each frame from the game's time, so no rounding error adds up from
 * frame to frame.
 */
#include "puzzles/gems/rotating_pentagon.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {
namespace {
constexpr float kDegreesPerSecond = 1.5f;
} // namespace

void RotatingPentagon::start() { objectTransform = &object(); }

// With multiplier 2, the angle after 10 seconds is 30 degrees; a negative multiplier turns the
// other way and 0 keeps the picture upright.
void RotatingPentagon::update() {
    if (objectTransform)
        objectTransform->setLocalEulerAngles({0, 0, Time::time() * static_cast<float>(multiplier) * kDegreesPerSecond});
}

namespace {
const ComponentRegistration<RotatingPentagon> registration{"RotatingPentagon", [](FieldList<RotatingPentagon>& f) {
    f.add("multiplier", &RotatingPentagon::multiplier);
}};
} // namespace

} // namespace tavi
