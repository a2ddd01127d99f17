#pragma once
// Where a bitmap is fully opaque: the rectangle left when border rows and
// columns holding a pixel that is not fully opaque are peeled off, cut short
// of any hole inside. What is
// drawn from there at full alpha hides what lies beneath and needs no
// blending.

#include "platform/math.hpp"
#include "platform/sprite.hpp"

namespace tavi {

struct OpaqueCore {
    // In texture coordinates (0..1 across the bitmap); empty when min > max.
    Vec2 min{1, 1}, max{0, 0};

    static OpaqueCore Of(const Bitmap& bitmap);
    bool holds(Vec2 uv) const { return uv.x >= min.x && uv.x <= max.x && uv.y >= min.y && uv.y <= max.y; }
};

} // namespace tavi
