#pragma once
// Where frames are drawn: a window or an offscreen surface. The same drawing
// code runs on both, so a test's screenshot is what a player sees.

#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace tavi {

struct Vertex2D {
    Vec2 position;  // screen pixels, origin top left
    Rgba color;     // multiplies the texture
    Vec2 uv;        // 0..1 across the bitmap
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void clear(Rgba color) = 0;
    // Triangles with straight-alpha blending; a null bitmap draws flat colour.
    // The device keeps a texture per bitmap while the bitmap lives.
    virtual void drawTriangles(const BitmapRef& bitmap, std::span<const Vertex2D> vertices,
                               std::span<const int> indices) = 0;
    // Shows the frame (a window) or ends it (offscreen).
    virtual void present() = 0;
    // The pixels of the frame drawn so far, RGBA rows from the top.
    virtual Bitmap readPixels() = 0;
};

} // namespace tavi
