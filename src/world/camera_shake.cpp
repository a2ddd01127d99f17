#include "world/camera_shake.hpp"

#include "settings/settings.hpp"

#include "platform/random.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

// A player who asked for less motion feels nothing.
void CameraShake::ShakeCamera(float shakeTime) {
    if (Settings::reduceMotion()) return;
    timeOfShake = shakeTime > 0 ? shakeTime : timeOfShakeStore;
    shake = true;
}

// Local position: a camera riding on Tavi shakes around her, not around
// the spot where she stood when the scene opened.
void CameraShake::start() {
    shake = false;
    startPos = object().localPosition();
    timeOfShakeStore = timeOfShake;
}

void CameraShake::fixedUpdate() {
    if (!shake) return;
    // Each step offsets from the start, so the shake never drifts.
    const Vec3 offset{Random::range(axisShakeMin.x, axisShakeMax.x), Random::range(axisShakeMin.y, axisShakeMax.y),
                      Random::range(axisShakeMin.z, axisShakeMax.z)};
    object().setLocalPosition(startPos + offset);
    timeOfShake -= Time::deltaTime();
    if (timeOfShake <= 0) {
        shake = false;
        object().setLocalPosition(startPos);
    }
}

namespace {
const ComponentRegistration<CameraShake> registration{"CameraShake", [](FieldList<CameraShake>& f) {
    f.add("axisShakeMin", &CameraShake::axisShakeMin)
        .add("axisShakeMax", &CameraShake::axisShakeMax)
        .add("timeOfShake", &CameraShake::timeOfShake);
}};
} // namespace

} // namespace tavi
