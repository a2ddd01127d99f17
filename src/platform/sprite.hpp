#pragma once
// A sprite: a region of an image with a pivot and a pixels-per-unit scale.
// The drawing code attaches the image; the engine core only needs its size.

#include "platform/math.hpp"

#include <memory>
#include <string>

namespace tavi {

struct Sprite {
    std::string name;
    // Pixel size of the region.
    int width = 0;
    int height = 0;
    // Normalised: (0, 0) bottom left, (0.5, 0.5) centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace tavi
