#include "platform/render/world_renderer.hpp"

#include "platform/camera.hpp"
#include "platform/render/light2d.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/tilemap_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/tilemap.hpp"

#include <algorithm>

namespace tavi {

void WorldRenderer::drawWorld(const Scene& scene, RenderDevice& device) {
    device.clear(clearColor);
    const Camera* camera = Camera::main();
    if (!camera || !(camera->orthographicSize > 0)) return;
    const View view = View::Of(*camera, device.width(), device.height());
    collect(scene, view);
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.walkIndex < b.walkIndex;
    });
    painter_.begin(device, view, lights_, masks_);
    for (const Item& item : items_) {
        if (item.sprite)
            drawSprite(*item.sprite, view);
        else
            drawTilemap(*item.tilemap);
    }
    painter_.end();
}

void WorldRenderer::collect(const Scene& scene, const View& view) {
    items_.clear();
    lights_.clear();
    masks_.clear();
    int walkIndex = 0;
    scene.forEachObject([&](const SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            const Component* c = component.get();
            if (const auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                if (s->sprite)
                    items_.push_back(
                        {s->sortingOrder, object.position().z, walkIndex++, s, nullptr});
            } else if (const auto* t = dynamic_cast<const TilemapRenderer*>(c)) {
                if (t->tilemap())
                    items_.push_back(
                        {t->sortingOrder, object.position().z, walkIndex++, nullptr, t});
            } else if (const auto* m = dynamic_cast<const SpriteMask*>(c)) {
                masks_.add(*m, view);
            } else if (const auto* l = dynamic_cast<const Light2D*>(c)) {
                lights_.add(*l, object.position().xy());
            }
        }
    });
}

void WorldRenderer::drawSprite(const SpriteRenderer& r, const View& view) {
    SpriteQuad rect = r.quad();
    const Affine& toWorld = r.object().localToWorld();
    BitmapRef bitmap = r.sprite->bitmap;
    if (sprites) {
        // Screen pixels per bitmap pixel along the sprite's sides.
        const float perUnit = view.pixelsPerUnit / r.sprite->pixelsPerUnit;
        const Vec2 scale{toWorld.transformVector({1, 0, 0}).xy().magnitude() * perUnit,
                         toWorld.transformVector({0, 1, 0}).xy().magnitude() * perUnit};
        if (const SpriteRef sized = sprites->drawnAt(r.sprite, scale); sized != r.sprite) {
            const SpriteQuad frame = SpriteQuad::Of(*sized, r.flipX, r.flipY);
            rect.uvAtMin = frame.uvAtMin;
            rect.uvAtMax = frame.uvAtMax;
            bitmap = sized->bitmap;
        }
    }
    painter_.draw({toWorld, rect, bitmap, r.color, r.material, r.maskInteraction, r.sortingOrder});
}

void WorldRenderer::drawTilemap(const TilemapRenderer& r) {
    r.tilemap()->forEachInDrawOrder([&](const Tilemap::DrawnCell& cell) {
        if (!cell.data.sprite) return;
        const Rgba& c = cell.data.color;
        const Rgba tint{c.r * r.color.r, c.g * r.color.g, c.b * r.color.b, c.a * r.color.a};
        if (tint.a <= 0) return;
        const SpriteQuad rect = SpriteQuad::Of(*cell.data.sprite);
        painter_.draw({cell.tileToWorld, rect, cell.data.sprite->bitmap, tint, r.material,
                       r.maskInteraction, r.sortingOrder});
    });
}

} // namespace tavi
