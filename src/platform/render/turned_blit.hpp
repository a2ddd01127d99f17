#pragma once
// Turned and scaled sprites reach a software frame as triangles, which SDL's
// software renderer rasterises by testing every pixel of each triangle's box
// and dividing twice for each pixel it covers. Such draws are drawn here
// instead, a row's run of covered pixels at a time, with the pixels SDL
// gives: its corners truncated to whole pixels, its edge rule, its texel
// sampling and its blend (pixel_blend), found by drawing through it.

#include "platform/render/render_device.hpp"

#include <span>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Color;

namespace tavi {

// Draws the triangles of a texture of bitmap, blended or copied, with the
// vertex colours given, as renderer would draw them onto frame, its ARGB8888
// target, after what is queued there. False, drawing nothing, when SDL would
// draw some of them otherwise: corners of a triangle in different colours,
// two triangles making an upright rectangle (SDL copies those), or texture
// coordinates or corners out of the range drawn here.
bool blitTurnedTriangles(SDL_Renderer* renderer, SDL_Surface* frame, const Bitmap& bitmap,
                         std::span<const Vertex2D> vertices, std::span<const int> indices,
                         std::span<const SDL_Color> colors, bool blended);

} // namespace tavi
