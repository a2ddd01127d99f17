#pragma once
// The orthographic projection of one frame: world x-y to screen pixels
// (origin top left, y down) through a camera, for a device of a given size.

#include "platform/camera.hpp"
#include "platform/math.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

struct View {
    Vec2 center;
    // Screen pixels per world unit: the viewport height over the view height.
    float pixelsPerUnit = 1;
    float width = 0;
    float height = 0;
    // The viewport's top left corner on the device (bars above a narrow view).
    Vec2 origin;

    static View Of(const Camera& camera, int deviceWidth, int deviceHeight) {
        const Viewport v = Viewport::Of(deviceWidth, deviceHeight);
        const auto h = static_cast<float>(v.height);
        return {camera.object().position().xy(), h / (2 * camera.orthographicSize),
                static_cast<float>(v.width), h, {static_cast<float>(v.x), static_cast<float>(v.y)}};
    }
    Vec2 toScreen(Vec3 world) const {
        return {origin.x + width * 0.5f + (world.x - center.x) * pixelsPerUnit,
                origin.y + height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
};

} // namespace tavi
