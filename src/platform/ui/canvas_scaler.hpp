#pragma once
// Sets its canvas's scale factor so that the reference resolution fits the
// screen whole. The layouts are composed at 16:9; on a 4:3 screen the spare
// room is above and below them, on a 19.5:9 screen at their sides, so
// centred and edge-anchored elements never leave the screen.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class CanvasScaler : public Component {
public:
    // The screen size, in pixels, the layouts are composed for.
    Vec2 referenceResolution{1920, 1080};

    // The scale for a screen of this size; 0 when the reference has no area.
    float scaleFor(int screenWidth, int screenHeight) const;
};

} // namespace tavi
