#pragma once
// Where a sprite lies in its object's own space and which part of its bitmap
// each corner shows. The pivot sits at the origin; a flip mirrors the sprite
// about the pivot, as a scale of -1 on that axis would.

#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace tavi {

struct SpriteQuad {
    // Local rectangle in world units.
    Vec2 min, max;
    // Texture coordinates at the min corner (left, bottom) and the max corner
    // (right, top); a flip swaps them.
    Vec2 uvAtMin, uvAtMax;

    static SpriteQuad Of(const Sprite& sprite, bool flipX = false, bool flipY = false);

    // Bottom left, bottom right, top right, top left.
    std::array<Vec2, 4> corners() const { return {{min, {max.x, min.y}, max, {min.x, max.y}}}; }
    // The texture coordinate at a point of the rectangle given as fractions
    // (0..1) from its min corner.
    Vec2 uvAt(float fx, float fy) const {
        return {LerpUnclamped(uvAtMin.x, uvAtMax.x, fx), LerpUnclamped(uvAtMin.y, uvAtMax.y, fy)};
    }
};

} // namespace tavi
