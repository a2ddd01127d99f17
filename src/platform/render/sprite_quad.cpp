#include "platform/render/sprite_quad.hpp"

#include <utility>

namespace tavi {

SpriteQuad SpriteQuad::Of(const Sprite& sprite, bool flipX, bool flipY) {
    const Vec2 size = sprite.pixelsPerUnit > 0 ? sprite.worldSize() : Vec2{};
    SpriteQuad q;
    q.min = {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    q.max = q.min + size;
    // Without a bitmap the device draws flat colour and ignores uv.
    const float bw =
        sprite.bitmap && sprite.bitmap->width > 0 ? static_cast<float>(sprite.bitmap->width) : 1.0f;
    const float bh = sprite.bitmap && sprite.bitmap->height > 0
                         ? static_cast<float>(sprite.bitmap->height)
                         : 1.0f;
    const float u0 = static_cast<float>(sprite.x) / bw,
                u1 = static_cast<float>(sprite.x + sprite.width) / bw;
    // Bitmap rows run from the top; the rectangle's min corner is its bottom.
    const float vTop = static_cast<float>(sprite.y) / bh,
                vBottom = static_cast<float>(sprite.y + sprite.height) / bh;
    q.uvAtMin = {u0, vBottom};
    q.uvAtMax = {u1, vTop};
    if (flipX) {
        q.min.x = -q.min.x;
        q.max.x = -q.max.x;
        std::swap(q.min.x, q.max.x);
        std::swap(q.uvAtMin.x, q.uvAtMax.x);
    }
    if (flipY) {
        q.min.y = -q.min.y;
        q.max.y = -q.max.y;
        std::swap(q.min.y, q.max.y);
        std::swap(q.uvAtMin.y, q.uvAtMax.y);
    }
    return q;
}

} // namespace tavi
