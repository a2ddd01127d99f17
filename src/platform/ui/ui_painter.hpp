#pragma once
// Turns quads in a UI object's local units into triangles on the device.

#include "platform/math.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/rect.hpp"

namespace tavi {

class RenderDevice;
class SceneObject;

class UiPainter {
public:
    // screenHeight flips canvas pixels (y up) into device pixels (y down).
    UiPainter(RenderDevice& device, float screenHeight)
        : device_(device), screenHeight_(screenHeight) {}

    // Draws local (in object's units) with the part of bitmap given by uv
    // (0..1, v down from the bitmap's top) tinted by color; a null bitmap
    // draws flat colour.
    void quad(const SceneObject& object, const Rect& local, Rgba color, const BitmapRef& bitmap,
              const Rect& uv = {0, 0, 1, 1});

private:
    RenderDevice& device_;
    float screenHeight_;
};

} // namespace tavi
