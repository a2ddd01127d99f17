#include "platform/ui/ui_painter.hpp"

#include "platform/render/render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <array>

namespace tavi {

void UiPainter::useCanvas(const SceneObject& canvasObject) {
    canvasScale_ = canvasObject.localToWorld().transformVector({1, 0, 0}).xy().magnitude();
}

Vec2 UiPainter::drawnScale(const Rect& local, const SpriteRef& sprite) const {
    // Art meant to be rasterised coarser (a soft sky) stays as coarse, but at
    // a whole size filled to its edges: opaque art is copied, not blended.
    const float pixels = canvasScale_ * std::min(1.0f, sprites_->rasterOf(sprite));
    return {local.width * pixels / static_cast<float>(sprite->width),
            local.height * pixels / static_cast<float>(sprite->height)};
}

SpriteRef UiPainter::drawnAt(const Rect& local, const SpriteRef& sprite) const {
    if (!sprites_ || !sprite || sprite->width <= 0 || sprite->height <= 0) return sprite;
    const Vec2 scale = drawnScale(local, sprite);
    return device_ ? sprites_->drawnAt(sprite, scale) : sprites_->makeAhead(sprite, scale);
}

void UiPainter::passedAt(const Rect& local, const SpriteRef& sprite) const {
    if (sprites_ && sprite && sprite->width > 0 && sprite->height > 0)
        sprites_->passedAt(sprite, drawnScale(local, sprite));
}

void UiPainter::quad(const SceneObject& object, const Rect& local, Rgba color,
                     const BitmapRef& bitmap, const Rect& uv) {
    if (!device_) return;
    const Affine& toWorld = object.localToWorld();
    const auto c = local.corners();
    // From the upper left round to the lower left, the order the software
    // renderer copies as a rectangle: it rasterises two large textured
    // triangles badly (a full-screen picture crashed it). v grows downward.
    const std::array<Vec2, 4> corners{c[1], c[2], c[3], c[0]};
    const std::array<Vec2, 4> uvs{Vec2{uv.x, uv.y}, Vec2{uv.x + uv.width, uv.y},
                                  Vec2{uv.x + uv.width, uv.y + uv.height}, Vec2{uv.x, uv.y + uv.height}};
    std::array<Vertex2D, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 world = toWorld.transformPoint(Vec3{corners[i]}).xy();
        vertices[i] = {{world.x, screenHeight_ - world.y}, color, uvs[i]};
    }
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    device_->drawTriangles(bitmap, vertices, kIndices);
}

} // namespace tavi
