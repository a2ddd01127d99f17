#pragma once
// The orthographic projection of one frame: world x-y to screen pixels
// (origin top left, y down) through a camera, for a device of a given size.

#include "platform/camera.hpp"
#include "platform/math.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

struct View {
    Vec2 center;
    // Screen pixels per world unit: the device height over the view height.
    float pixelsPerUnit = 1;
    float width = 0;
    float height = 0;

    static View Of(const Camera& camera, int deviceWidth, int deviceHeight) {
        const auto h = static_cast<float>(deviceHeight);
        return {camera.object().position().xy(), h / (2 * camera.orthographicSize),
                static_cast<float>(deviceWidth), h};
    }
    Vec2 toScreen(Vec3 world) const {
        return {width * 0.5f + (world.x - center.x) * pixelsPerUnit,
                height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
};

} // namespace tavi
