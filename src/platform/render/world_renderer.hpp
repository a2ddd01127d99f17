#pragma once
// The world pass: draws every live SpriteRenderer and TilemapRenderer of a
// scene through the main camera, with the scene's sprite masks and 2D lights.
//
// Drawing order, back to front:
//   1. lower sortingOrder first;
//   2. then larger world z first (further from the camera);
//   3. then hierarchy order: an object later in a depth-first walk of the
//      scene (roots in order, each parent before its children) is drawn on top.
// The pass clears the frame first; UI is drawn after it by its own pass.

#include "platform/render/light_field.hpp"
#include "platform/render/mask_set.hpp"
#include "platform/render/opaque_core.hpp"
#include "platform/render/quad_painter.hpp"
#include "platform/render/render_device.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

namespace tavi {

class Scene;
class SpriteRenderer;
class TilemapRenderer;
class SpriteLibrary;

class WorldRenderer {
public:
    // A pale sky.
    Rgba clearColor{0.80f, 0.90f, 0.97f, 1};
    // When set, its sprites are drawn from bitmaps rasterised at the size
    // they take on screen (SpriteLibrary::drawnAt).
    SpriteLibrary* sprites = nullptr;

    // Clears the device and draws the scene; only clears when the scene has
    // no live camera.
    void drawWorld(const Scene& scene, RenderDevice& device);
    // A frame that is not drawn (headless, between screenshots) passes for
    // the library all the same, on a screen of this size: the sizes its
    // sprites would be drawn at are counted, so the frames that are drawn
    // come out as if every frame had been.
    void passWorld(const Scene& scene, int width, int height);

private:
    struct Item {
        int sortingOrder;
        float z;
        int walkIndex;
        const SpriteRenderer* sprite;
        const TilemapRenderer* tilemap;
    };

    // Draws, or only counts the sizes drawn without a device.
    void pass(const Scene& scene, RenderDevice* device, int width, int height);
    void collect(const Scene& scene, const View& view);
    void drawSprite(const SpriteRenderer& renderer, const View& view);
    void drawTilemap(const TilemapRenderer& renderer);
    // The sprite as drawn: at its drawn size when the library has it so.
    SpriteRef shown(const SpriteRenderer& renderer, const View& view);
    // Screen pixels per bitmap pixel along the sprite's sides.
    static Vec2 drawnScale(const SpriteRenderer& renderer, const View& view);
    // Whether the sprite's opaque pixels cover the whole screen.
    bool hidesScreen(const SpriteRenderer& renderer, const View& view);

    std::vector<Item> items_;
    LightField lights_;
    MaskSet masks_;
    QuadPainter painter_;
    struct KnownCore {
        std::weak_ptr<const Bitmap> bitmap;
        OpaqueCore core;
    };
    std::unordered_map<const Bitmap*, KnownCore> opaqueCores_;
    // Sprites that hid the screen (compared, never followed: one may be gone)
    // and the pixels each was drawn from, let go once it is not drawn.
    struct Cover {
        const SpriteRenderer* renderer;
        std::weak_ptr<const Bitmap> pixels;
    };
    std::vector<Cover> covers_;
    void trackCovers(std::vector<Item>::const_iterator firstDrawn, bool hidden, const View& view);
};

} // namespace tavi
