#include "platform/render/upright_blit.hpp"

#include "platform/render/frame_pixels.hpp"
#include "platform/render/pixel_blend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace tavi {
namespace {

// A texture's rectangle drawn 1:1 at a place on the frame.
struct Copy {
    SDL_Rect source, target;
    bool mirroredX = false, mirroredY = false;
    BlendTint tint;
};

// Far enough inside int's range that SDL's truncation to int is defined.
bool onFrame(float v) {
    return std::abs(v) < float{1 << 24};
}

// The copy SDL makes of quad q, worked out in its own float and int steps
// (it truncates texel coordinates and reads only the top left and bottom
// right corners); none when it would scale, clip the texture or draw
// triangles instead.
std::optional<Copy> copyOf(const Bitmap& bitmap, std::span<const Vertex2D> vertices, std::span<const int> indices,
                           std::span<const SDL_Color> colors, std::size_t q, bool blended) {
    const Vertex2D* v = &vertices[q];
    const int b = static_cast<int>(q);
    const int* i = &indices[q / 4 * 6];
    if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return {};
    for (std::size_t k = 1; k < 4; ++k)
        if (std::memcmp(&colors[q + k], &colors[q], sizeof(SDL_Color)) != 0) return {};
    for (int k = 0; k < 4; ++k)
        if (!onFrame(v[k].position.x) || !onFrame(v[k].position.y)) return {};
    const Vec2 p0 = v[0].position, p2 = v[2].position, t0 = v[0].uv, t2 = v[2].uv;
    if (v[1].position.y != p0.y || v[1].position.x != p2.x || v[3].position.x != p0.x ||
        v[3].position.y != p2.y || p2.x <= p0.x || p2.y <= p0.y)
        return {};
    if (v[1].uv.y != t0.y || v[1].uv.x != t2.x || v[3].uv.x != t0.x || v[3].uv.y != t2.y) return {};
    const float texW = static_cast<float>(bitmap.width), texH = static_cast<float>(bitmap.height);
    Copy c;
    c.source.x = static_cast<int>(t0.x * texW);
    c.source.y = static_cast<int>(t0.y * texH);
    c.source.w = static_cast<int>(t2.x * texW - static_cast<float>(c.source.x));
    c.source.h = static_cast<int>(t2.y * texH - static_cast<float>(c.source.y));
    if (c.source.w == 0 || c.source.h == 0) return {};
    if (c.source.w < 0) {
        c.mirroredX = true;
        c.source.w = -c.source.w;
        c.source.x -= c.source.w;
    }
    if (c.source.h < 0) {
        c.mirroredY = true;
        c.source.h = -c.source.h;
        c.source.y -= c.source.h;
    }
    if (c.source.x < 0 || c.source.y < 0 || c.source.x + c.source.w > bitmap.width ||
        c.source.y + c.source.h > bitmap.height)
        return {};
    // SDL truncates the corner and the float size each on its own: a sprite
    // between pixels (moving) is copied to the pixel toward zero, and 1:1
    // only when its size survives the subtraction.
    c.target = {static_cast<int>(p0.x), static_cast<int>(p0.y), static_cast<int>(p2.x - p0.x),
                static_cast<int>(p2.y - p0.y)};
    if (c.target.w != c.source.w || c.target.h != c.source.h) return {};
    c.tint = {colors[q].r, colors[q].g, colors[q].b, colors[q].a};
    // SDL's own bytes for a tinted copy are not known here.
    if (!blended && !c.tint.white()) return {};
    return c;
}

void blit(const Bitmap& bitmap, const Copy& c, SDL_Surface* frame, const SDL_Rect& clip, bool blended) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&c.target, &clip, &shown)) return;
    const int dx = shown.x - c.target.x, dy = shown.y - c.target.y;
    // A mirrored copy reads its rows and columns from the far end.
    const int column = c.mirroredX ? c.source.x + c.source.w - 1 - dx : c.source.x + dx;
    const int row = c.mirroredY ? c.source.y + c.source.h - 1 - dy : c.source.y + dy;
    const auto texelRow = static_cast<std::ptrdiff_t>(bitmap.width) * 4;
    const int rowStep = c.mirroredY ? -1 : 1;
    for (int y = 0; y < shown.h; ++y) {
        const std::uint8_t* texels =
            bitmap.rgba.data() + (row + y * rowStep) * texelRow + static_cast<std::ptrdiff_t>(column) * 4;
        auto* pixels = static_cast<std::uint8_t*>(frame->pixels) +
                       static_cast<std::ptrdiff_t>(shown.y + y) * frame->pitch + static_cast<std::ptrdiff_t>(shown.x) * 4;
        auto* row32 = reinterpret_cast<std::uint32_t*>(pixels);
        if (blended)
            blendTexels(row32, texels, shown.w, c.mirroredX, c.tint);
        else
            copyTexels(row32, texels, shown.w, c.mirroredX, c.tint);
    }
}

} // namespace

bool blitUprightRects(SDL_Renderer* renderer, SDL_Surface* frame, const Bitmap& bitmap,
                      std::span<const Vertex2D> vertices, std::span<const int> indices,
                      std::span<const SDL_Color> colors, bool blended) {
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (vertices.empty() || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6 ||
        colors.size() != vertices.size())
        return false;
    for (std::size_t q = 0; q < vertices.size(); q += 4)
        if (!copyOf(bitmap, vertices, indices, colors, q, blended)) return false;
    drawOnFrame(renderer, frame, [&](const SDL_Rect& clip) {
        for (std::size_t q = 0; q < vertices.size(); q += 4)
            blit(bitmap, *copyOf(bitmap, vertices, indices, colors, q, blended), frame, clip, blended);
    });
    return true;
}

} // namespace tavi
