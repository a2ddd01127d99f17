/*
 * Draws one frame of a scene as a back-to-front run of quads or, without a device, only reports to
 * the sprite library the scales they would have taken. A pass refills items_, lights_ and masks_
 * from the enabled components, sorts the items, then looks from the front for a sprite that covers
 * the screen and starts drawing there. Those three lists belong to a single pass, while
 * opaqueCores_ and covers_ carry over from one pass to the next. The painter needs the lights and
 * masks already collected when it begins.
 */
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
#include <cmath>

namespace tavi {

void WorldRenderer::drawWorld(const Scene& scene, RenderDevice& device) {
    pass(scene, &device, device.width(), device.height());
}

void WorldRenderer::passWorld(const Scene& scene, int width, int height) {
    pass(scene, nullptr, width, height);
}

void WorldRenderer::pass(const Scene& scene, RenderDevice* device, int width, int height) {
    // Comes before the camera test, so a pass without a usable camera still counts as a frame for
    // the library.
    if (sprites) sprites->nextFrame();
    const Camera* camera = Camera::main();
    // Written as a negated "greater than" so that a NaN size is refused along with zero and
    // negative ones; View::Of divides by it.
    if (!camera || !(camera->orthographicSize > 0)) {
        if (device) device->clear(clearColor);
        return;
    }
    const View view = View::Of(*camera, width, height);
    collect(scene, view);
    // No two items share a walkIndex, so none compare equal and the unstable std::sort still gives
    // the same order each frame. Items with (order, z) of (0, 5), (0, 2) and (1, 9) are drawn in
    // just that sequence.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.walkIndex < b.walkIndex;
    });
    // What lies under a sprite that hides the whole screen is never seen.
    auto first = items_.begin();
    bool hidden = false;
    // Walks from the front and stops at the first cover found. With five items and covers at 1 and
    // 3, first ends at 3 and items 0 to 2 are skipped. Tilemaps are passed over, as only sprites
    // can count as covers.
    for (auto it = items_.end(); it != items_.begin() && !hidden;)
        if (--it; it->sprite && hidesScreen(*it->sprite, view)) {
            first = it;
            hidden = true;
        }
    // Runs with or without a device, so covers are followed through undrawn frames too.
    trackCovers(first, hidden, view);
    if (!device) {
        if (sprites)
            for (auto it = first; it != items_.end(); ++it)
                if (it->sprite) sprites->passedAt(it->sprite->sprite, drawnScale(*it->sprite, view));
        return;
    }
    // A cover paints every pixel itself, so clearing is needed only when there is none.
    if (!hidden) device->clear(clearColor);
    painter_.begin(*device, view, lights_, masks_);
    for (auto it = first; it != items_.end(); ++it) {
        const Item& item = *it;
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
    // Counts only what is pushed, and runs on across the components of one object: two sprites on
    // the same object with equal order and z are drawn in component order.
    int walkIndex = 0;
    scene.forEachObject([&](const SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            const Component* c = component.get();
            if (const auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                // One of no alpha draws nothing: not rasterised either (the
                // ferry's discs faded out past the screen held 60 MB).
                if (s->sprite && s->color.a > 0)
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

void WorldRenderer::trackCovers(std::vector<Item>::const_iterator firstDrawn, bool hidden, const View& view) {
    // One gone (a close-up closed) or hidden in turn is a screen of pixels
    // nobody sees while what it hid is made again: they go at once, not
    // kSizeFrames later (the island's night sky was rasterised again beside
    // its close-up's backdrop).
    std::erase_if(covers_, [&](const Cover& cover) {
        // A cover is kept as long as its renderer is among the items drawn, even if it no longer
        // hides the screen. Without a cover this frame, firstDrawn is the first item, so the whole
        // list is searched.
        if (std::any_of(firstDrawn, items_.cend(), [&](const Item& item) { return item.sprite == cover.renderer; }))
            return false;
        if (sprites)
            if (const BitmapRef pixels = cover.pixels.lock()) sprites->letGo(pixels);
        return true;
    });
    // Past this point firstDrawn points at the covering sprite; without one it may be the end of
    // an empty list and must not be followed.
    if (!hidden) return;
    const BitmapRef pixels = shown(*firstDrawn->sprite, view)->bitmap;
    const auto known = std::find_if(covers_.begin(), covers_.end(),
                                    [&](const Cover& c) { return c.renderer == firstDrawn->sprite; });
    if (known == covers_.end())
        covers_.push_back({firstDrawn->sprite, pixels});
    else
        known->pixels = pixels;
}

// Takes the lengths of the object's transformed x and y axes, so turning in the plane or mirroring
// leaves the scale alone. At 100 screen pixels per unit, a sprite of 50 pixels per unit stretched
// 1.5 times along x gives 1.5 * (100 / 50) = 3.
Vec2 WorldRenderer::drawnScale(const SpriteRenderer& r, const View& view) {
    const Affine& toWorld = r.object().localToWorld();
    const float perUnit = view.pixelsPerUnit / r.sprite->pixelsPerUnit;
    return {toWorld.transformVector({1, 0, 0}).xy().magnitude() * perUnit,
            toWorld.transformVector({0, 1, 0}).xy().magnitude() * perUnit};
}

SpriteRef WorldRenderer::shown(const SpriteRenderer& r, const View& view) {
    return sprites ? sprites->drawnAt(r.sprite, drawnScale(r, view)) : r.sprite;
}

// Errs towards false: a missed cover only costs drawing what lies beneath, while a wrong true
// would leave pixels neither cleared nor drawn.
bool WorldRenderer::hidesScreen(const SpriteRenderer& r, const View& view) {
    if (!(r.color.a >= 1) || r.maskInteraction != MaskInteraction::None) return false;
    // Cheap first: its bounds must hold the view.
    const Bounds bounds = r.bounds();
    const Vec2 half{view.width * 0.5f / view.pixelsPerUnit, view.height * 0.5f / view.pixelsPerUnit};
    if (bounds.min().x > view.center.x - half.x || bounds.max().x < view.center.x + half.x ||
        bounds.min().y > view.center.y - half.y || bounds.max().y < view.center.y + half.y)
        return false;
    const SpriteRef sprite = shown(r, view);
    if (!sprite->bitmap) return false;
    // Keyed by address, which a new bitmap may take over once the old one is freed. The weak
    // pointer tells the two apart, and the core is worked out again when it does not lead to this
    // very bitmap.
    auto& known = opaqueCores_[sprite->bitmap.get()];
    if (known.bitmap.lock() != sprite->bitmap) known = {sprite->bitmap, OpaqueCore::Of(*sprite->bitmap)};
    const OpaqueCore& core = known.core;
    // A minimum beyond the maximum means there is no opaque core.
    if (core.min.x > core.max.x) return false;
    // The screen corners of the core, from texture coordinates through the quad.
    const SpriteQuad rect = r.quad(), frame = SpriteQuad::Of(*sprite, r.flipX, r.flipY);
    // Finds how far u and v lie along the frame's texture range, then goes as far along the quad.
    // With a range of 0 to 0.5, u = 0.125 gives fx = 0.25, which on a quad from -1 to 1 is x =
    // -0.5. A range that runs backwards works as well.
    const auto onScreen = [&](float u, float v) {
        const float fx = (u - frame.uvAtMin.x) / (frame.uvAtMax.x - frame.uvAtMin.x);
        const float fy = (v - frame.uvAtMin.y) / (frame.uvAtMax.y - frame.uvAtMin.y);
        return view.toScreen(r.object().localToWorld().transformPoint(
            Vec3{LerpUnclamped(rect.min.x, rect.max.x, fx), LerpUnclamped(rect.min.y, rect.max.y, fy), 0}));
    };
    // The corners a, b, c, d go round the core, so a and c are opposite. A quarter turn fails the
    // test below too, since a to b then runs up the screen.
    const Vec2 a = onScreen(core.min.x, core.min.y), b = onScreen(core.max.x, core.min.y);
    const Vec2 c = onScreen(core.max.x, core.max.y), d = onScreen(core.min.x, core.max.y);
    // Square to the screen, and covering it once corners are put on whole pixels.
    if (std::abs(a.y - b.y) > 1e-3f || std::abs(a.x - d.x) > 1e-3f) return false;
    // In pixels: a left edge at 0.2 still counts as reaching the screen's side, one at 0.3 does
    // not.
    constexpr float kRounding = 0.25f;
    return std::min(a.x, c.x) <= kRounding && std::max(a.x, c.x) >= view.width - kRounding &&
           std::min(a.y, c.y) <= kRounding && std::max(a.y, c.y) >= view.height - kRounding;
}

void WorldRenderer::drawSprite(const SpriteRenderer& r, const View& view) {
    SpriteQuad rect = r.quad();
    const SpriteRef sprite = shown(r, view);
    // Only the texture coordinates come from the replacement; the corners stay those of the
    // renderer's own quad, so a bitmap of another size does not change the size on screen.
    if (sprite != r.sprite) {
        const SpriteQuad frame = SpriteQuad::Of(*sprite, r.flipX, r.flipY);
        rect.uvAtMin = frame.uvAtMin;
        rect.uvAtMax = frame.uvAtMax;
    }
    painter_.draw({r.object().localToWorld(), rect, sprite->bitmap, r.color, r.material, r.maskInteraction,
                   r.sortingOrder});
}

void WorldRenderer::drawTilemap(const TilemapRenderer& r) {
    r.tilemap()->forEachInDrawOrder([&](const Tilemap::DrawnCell& cell) {
        if (!cell.data.sprite) return;
        const Rgba& c = cell.data.color;
        const Rgba tint{c.r * r.color.r, c.g * r.color.g, c.b * r.color.b, c.a * r.color.a};
        // Tested per cell, after both alphas are multiplied, because collect takes a tilemap in
        // whatever its alpha.
        if (tint.a <= 0) return;
        // Cells do not go through shown, so no drawn scale is worked out or reported for them.
        const SpriteRef sprite = sprites ? sprites->withPixels(cell.data.sprite) : cell.data.sprite;
        const SpriteQuad rect = SpriteQuad::Of(*sprite);
        painter_.draw({cell.tileToWorld, rect, sprite->bitmap, tint, r.material,
                       r.maskInteraction, r.sortingOrder});
    });
}

} // namespace tavi
