#pragma once
// Most sprites reach a software frame as upright rectangles on whole pixels,
// one texel a pixel, which SDL's software renderer copies with its blitter
// at a pixel at a time. Such draws are blended or copied here instead (pixel_blend),
// with the same bytes and inside the same clip rectangle.

#include "platform/render/render_device.hpp"

#include <span>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Color;

namespace tavi {

// Draws the quads (each two triangles fanned from its top left corner,
// clockwise) of a texture of bitmap, blended or copied, with the vertex
// colours given, as renderer would draw them onto frame, its ARGB8888
// target, after what is queued there. False, drawing nothing, when some quad
// is not such a copy, or is a tinted one copied.
bool blitUprightRects(SDL_Renderer* renderer, SDL_Surface* frame, const Bitmap& bitmap,
                      std::span<const Vertex2D> vertices, std::span<const int> indices,
                      std::span<const SDL_Color> colors, bool blended);

} // namespace tavi
