#pragma once
// The orthographic camera looking down the z axis at the x-y plane.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

// The part of the screen the view is drawn in, in pixels from the top left.
// The game is landscape: a screen narrower than 4 : 3 shows the view at
// 4 : 3, full width, centred between bars above and below.
struct Viewport {
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    int x = 0, y = 0, width = 1, height = 1;
    static Viewport Of(int screenWidth, int screenHeight);
};

class Camera : public Component {
public:
    ~Camera() override;

    // Half the view's height in world units.
    float orthographicSize = 5;

    // Width over height of the view in pixels (never below 4 : 3).
    static float aspect();
    // The view's part of the current screen.
    static Viewport viewport();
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
