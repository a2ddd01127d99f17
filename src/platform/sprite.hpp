#pragma once
// A sprite: a region of a bitmap with a pivot and a pixels-per-unit scale.

#include "platform/math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavi {

// Decoded pixels, 8-bit RGBA rows from the top, straight (not premultiplied) alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Where the pixels came from, for messages.
    std::string source;
};
using BitmapRef = std::shared_ptr<const Bitmap>;

struct Sprite {
    std::string name;
    // The pixels; none for a sprite that only has a size.
    BitmapRef bitmap;
    // The region within the bitmap, in pixels from its top left.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Normalised: (0, 0) bottom left, (0.5, 0.5) centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace tavi
