/*
 * Paints the parts of the screen above and below a viewport that is lower than the screen, and on
 * a screen taller than wide puts a picture in the middle of the top bar. Each bar is one plain
 * quad and the picture a textured one, all drawn through fill. It covers what is already there, so
 * GameSession::draw calls it after the world and before the UI.
 */
#include "letterbox.hpp"

#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/render/render_device.hpp"
#include "platform/render/sprite_library.hpp"

#include <algorithm>
#include <array>

namespace tavi::app {
namespace {

constexpr Rgba kBarColour{0.15f, 0.13f, 0.18f, 1};
constexpr const char* kTurnPicture = "turn_phone";

// Draws two triangles that share the diagonal from (x0, y0) to (x1, y1). uv0 and uv1 belong to
// those two corners.
void fill(RenderDevice& device, const BitmapRef& bitmap, float x0, float y0, float x1, float y1, Vec2 uv0, Vec2 uv1,
          Rgba colour) {
    const std::array<Vertex2D, 4> corners{{{{x0, y0}, colour, uv0},
                                           {{x1, y0}, colour, {uv1.x, uv0.y}},
                                           {{x1, y1}, colour, uv1},
                                           {{x0, y1}, colour, {uv0.x, uv1.y}}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    device.drawTriangles(bitmap, corners, indices);
}

} // namespace

void drawLetterbox(RenderDevice& device) {
    const int w = device.width();
    const int h = device.height();
    const Viewport v = Viewport::Of(w, h);
    if (v.height >= h) return;
    const auto fw = static_cast<float>(w);
    const auto top = static_cast<float>(v.y);
    fill(device, nullptr, 0, 0, fw, top, {}, {}, kBarColour);
    fill(device, nullptr, 0, top + static_cast<float>(v.height), fw, static_cast<float>(h), {}, {}, kBarColour);
    if (h <= w) return;
    // Held upright: the picture, as large as the top bar allows.
    const SpriteRef picture = Assets::sprites().withPixels(Assets::sprites().get(kTurnPicture));
    if (!picture || !picture->bitmap || picture->width <= 0 || picture->height <= 0) return;
    // The smaller factor wins, which keeps the picture's shape within both limits. With a top bar
    // 400 high on a screen 720 wide, a 200 x 200 picture gets min(1.5, 2.16) and is drawn 300 x
    // 300.
    const float scale = std::min(top * 0.75f / static_cast<float>(picture->height),
                                 fw * 0.6f / static_cast<float>(picture->width));
    const float pw = static_cast<float>(picture->width) * scale;
    const float ph = static_cast<float>(picture->height) * scale;
    const float x0 = (fw - pw) / 2;
    const float y0 = (top - ph) / 2;
    const auto bw = static_cast<float>(picture->bitmap->width);
    const auto bh = static_cast<float>(picture->bitmap->height);
    // The picture can be a part of a larger bitmap, so its rectangle is divided by the bitmap's
    // size to give coordinates from 0 to 1.
    fill(device, picture->bitmap, x0, y0, x0 + pw, y0 + ph,
         {static_cast<float>(picture->x) / bw, static_cast<float>(picture->y) / bh},
         {static_cast<float>(picture->x + picture->width) / bw, static_cast<float>(picture->y + picture->height) / bh},
         {1, 1, 1, 1});
}

} // namespace tavi::app
