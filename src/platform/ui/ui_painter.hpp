#pragma once
// Turns quads in a UI object's local units into triangles on the device.

#include "platform/math.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/rect.hpp"

namespace tavi {

class RenderDevice;
class SceneObject;
class SpriteLibrary;

class UiPainter {
public:
    // screenHeight flips canvas pixels (y up) into device pixels (y down).
    // With the library, sprites are drawn from the size they are drawn at.
    UiPainter(RenderDevice& device, float screenHeight, SpriteLibrary* sprites = nullptr)
        : device_(&device), screenHeight_(screenHeight), sprites_(sprites) {}
    // One that draws nothing: a frame not drawn passes through it for the
    // library (see SpriteLibrary::passedAt), and art is made through it at
    // its drawn size ahead of the first drawing (SpriteLibrary::makeAhead).
    UiPainter(float screenHeight, SpriteLibrary& sprites) : screenHeight_(screenHeight), sprites_(&sprites) {}

    // The canvas whose elements are drawn next: its object's scale makes
    // canvas units screen pixels.
    void useCanvas(const SceneObject& canvasObject);
    // The sprite rasterised at the size local (in canvas units) takes on the
    // screen (see SpriteLibrary::drawnAt), so the software renderer copies it
    // unscaled; the sprite itself without a library. Scales of the objects
    // between the canvas and the element are left to the renderer: they are
    // the ones animated (a menu growing in, a pulsing button), and each size
    // would be rasterised anew.
    SpriteRef drawnAt(const Rect& local, const SpriteRef& sprite) const;
    // The same size counted for a frame not drawn.
    void passedAt(const Rect& local, const SpriteRef& sprite) const;

    // Draws local (in object's units) with the part of bitmap given by uv
    // (0..1, v down from the bitmap's top) tinted by color; a null bitmap
    // draws flat colour.
    void quad(const SceneObject& object, const Rect& local, Rgba color, const BitmapRef& bitmap,
              const Rect& uv = {0, 0, 1, 1});

private:
    Vec2 drawnScale(const Rect& local, const SpriteRef& sprite) const;

    RenderDevice* device_ = nullptr;
    float screenHeight_;
    SpriteLibrary* sprites_;
    float canvasScale_ = 1;
};

} // namespace tavi
