#pragma once
// Shakes the camera around where it stood on its first frame.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class CameraShake : public Component {
public:
    // Bounds of the random offset per axis.
    Vec3 axisShakeMin;
    Vec3 axisShakeMax;
    // Remaining shake time in seconds; the scene's value is the default duration.
    float timeOfShake = 0;
    float timeOfShakeStore = 0;
    bool shake = false;
    Vec3 startPos;

    // A time not above 0 shakes for the scene's default duration.
    void ShakeCamera(float shakeTime);

protected:
    void start() override;
    void fixedUpdate() override;
};

} // namespace tavi
