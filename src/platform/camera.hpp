#pragma once
// The orthographic camera looking down the z axis at the x-y plane.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class Camera : public Component {
public:
    ~Camera() override;

    // Half the view's height in world units.
    float orthographicSize = 5;

    // Width over height of the screen in pixels.
    static float aspect();
    // Screen pixels (origin top left, y down) to the world point at z 0, and back.
    Vec3 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToScreenPoint(Vec3 world) const;

    // The first live camera on an object tagged "MainCamera", else the first
    // live camera; nullptr when there is none.
    static Camera* main();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace tavi
