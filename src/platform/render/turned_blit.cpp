#include "platform/render/turned_blit.hpp"

#include "platform/render/frame_pixels.hpp"
#include "platform/render/pixel_blend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tavi {
namespace {

// SDL works in half pixels: corners on even values, pixel centres on odd.
constexpr int kHalves = 2;
// Corners further out than this are left to SDL: its edge sums are 32-bit.
constexpr float kFarthest = 4096;

struct Point {
    std::int64_t x = 0, y = 0;
};

struct Triangle {
    std::array<Point, 3> corner, texel;
    BlendTint tint;
};

std::int64_t cross(Point a, Point b, std::int64_t x, std::int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// SDL's top-left rule: pixel centres on other edges are left out.
bool topLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return q - (n % d != 0 && (n < 0) != (d < 0));
}

// Triangle t as SDL sets it up: corners truncated to whole pixels, texel
// coordinates truncated, and those on the largest column or row pulled in by
// one so as to stay inside the texture. None when it is not one drawn here.
std::optional<Triangle> triangleOf(const Bitmap& bitmap, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices, std::span<const SDL_Color> colors, std::size_t t) {
    Triangle out;
    const float w = static_cast<float>(bitmap.width), h = static_cast<float>(bitmap.height);
    for (std::size_t k = 0; k < 3; ++k) {
        const int i = indices[t + k];
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return {};
        const auto at = static_cast<std::size_t>(i);
        if (std::memcmp(&colors[at], &colors[static_cast<std::size_t>(indices[t])], sizeof(SDL_Color)) != 0)
            return {};
        const Vertex2D& v = vertices[at];
        if (!(std::abs(v.position.x) < kFarthest && std::abs(v.position.y) < kFarthest)) return {};
        if (!(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1)) return {};
        out.corner[k] = {static_cast<int>(v.position.x) * kHalves, static_cast<int>(v.position.y) * kHalves};
        out.texel[k] = {static_cast<int>(v.uv.x * w), static_cast<int>(v.uv.y * h)};
    }
    const auto pullIn = [&](std::int64_t Point::*axis, int size) {
        const auto [lo, hi] = std::minmax({out.texel[0].*axis, out.texel[1].*axis, out.texel[2].*axis});
        for (Point& p : out.texel) {
            if (hi > lo && p.*axis == hi) --(p.*axis);
            if (p.*axis >= size) return false;
        }
        return true;
    };
    if (!pullIn(&Point::x, bitmap.width) || !pullIn(&Point::y, bitmap.height)) return {};
    const SDL_Color& c = colors[static_cast<std::size_t>(indices[t])];
    out.tint = {c.r, c.g, c.b, c.a};
    return out;
}

// Whether triangles t and t + 3 make an upright rectangle, which SDL copies
// as a rectangle instead of rasterising it.
bool uprightPair(std::span<const Vertex2D> vertices, std::span<const int> indices, std::size_t t) {
    std::array<Vec2, 6> corners{};
    std::size_t count = 0;
    for (std::size_t k = t; k < t + 6; ++k) {
        const Vec2 p = vertices[static_cast<std::size_t>(indices[k])].position;
        if (std::find(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count), p) ==
            corners.begin() + static_cast<std::ptrdiff_t>(count))
            corners[count++] = p;
    }
    if (count != 4) return false;
    const auto xs = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto ys = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return std::all_of(corners.begin(), corners.begin() + 4, [&](Vec2 p) {
        return (p.x == xs.first || p.x == xs.second) && (p.y == ys.first || p.y == ys.second);
    });
}

// The texel coordinate along one axis as SDL interpolates it, the sum of the
// corners' weighted by the edge sums over the area, stepped a pixel at a time
// as a quotient and a remainder so that no pixel divides.
struct TexelStep {
    std::int64_t at = 0, rest = 0, step = 0, stepRest = 0, area = 1;

    TexelStep(std::int64_t sum, std::int64_t perPixel, std::int64_t triangleArea)
        : at(sum / triangleArea), rest(sum % triangleArea), step(floorDiv(perPixel, triangleArea)),
          stepRest(perPixel - step * triangleArea), area(triangleArea) {}
    void next() {
        at += step;
        rest += stepRest;
        if (rest >= area) {
            rest -= area;
            ++at;
        }
    }
};

void draw(const Triangle& tri, const Bitmap& bitmap, SDL_Surface* frame, const SDL_Rect& clip, bool blended) {
    const auto& [d0, d1, d2] = tri.corner;
    std::int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const auto [x0, x1] = std::minmax({d0.x, d1.x, d2.x});
    const auto [y0, y1] = std::minmax({d0.y, d1.y, d2.y});
    const SDL_Rect box{static_cast<int>(x0 / kHalves), static_cast<int>(y0 / kHalves),
                       static_cast<int>((x1 - x0) / kHalves), static_cast<int>((y1 - y0) / kHalves)};
    SDL_Rect r;
    if (!SDL_IntersectRect(&box, &clip, &r)) return;
    const int sign = clockwise ? 1 : -1;
    // Edge sums at the first pixel's centre and their steps a pixel across
    // and down, each positive inside.
    const std::int64_t cx = r.x * kHalves + 1, cy = r.y * kHalves + 1;
    std::array<std::int64_t, 3> row{sign * cross(d1, d2, cx, cy), sign * cross(d2, d0, cx, cy),
                                    sign * cross(d0, d1, cx, cy)};
    const std::array<std::int64_t, 3> across{sign * (d1.y - d2.y) * kHalves, sign * (d2.y - d0.y) * kHalves,
                                             sign * (d0.y - d1.y) * kHalves};
    const std::array<std::int64_t, 3> down{sign * (d2.x - d1.x) * kHalves, sign * (d0.x - d2.x) * kHalves,
                                           sign * (d1.x - d0.x) * kHalves};
    const std::array<std::int64_t, 3> bias{topLeft(d1, d2, clockwise) ? 0 : -1, topLeft(d2, d0, clockwise) ? 0 : -1,
                                           topLeft(d0, d1, clockwise) ? 0 : -1};
    const auto& s = tri.texel;
    const std::int64_t ux0 = s[0].x - s[2].x, ux1 = s[1].x - s[2].x, vy0 = s[0].y - s[2].y, vy1 = s[1].y - s[2].y;
    const std::int64_t uStep = across[0] * ux0 + across[1] * ux1, vStep = across[0] * vy0 + across[1] * vy1;
    // Texels are gathered a piece of the run at a time, then blended together.
    constexpr int kPiece = 256;
    std::array<std::uint32_t, kPiece> piece;
    const auto* texels = reinterpret_cast<const std::uint8_t*>(bitmap.rgba.data());
    for (int y = 0; y < r.h; ++y) {
        // The run of pixel centres inside all three edges.
        std::int64_t first = 0, last = r.w - 1;
        for (std::size_t e = 0; e < 3; ++e) {
            const std::int64_t inside = row[e] + bias[e];
            if (across[e] > 0) first = std::max(first, -floorDiv(inside, across[e]));
            else if (across[e] < 0) last = std::min(last, floorDiv(inside, -across[e]));
            else if (inside < 0) last = -1;
        }
        if (first <= last) {
            const std::int64_t w0 = row[0] + first * across[0], w1 = row[1] + first * across[1];
            TexelStep u(w0 * ux0 + w1 * ux1 + s[2].x * area, uStep, area);
            TexelStep v(w0 * vy0 + w1 * vy1 + s[2].y * area, vStep, area);
            auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                            static_cast<std::ptrdiff_t>(r.y + y) * frame->pitch) +
                           r.x + first;
            for (auto left = static_cast<int>(last - first + 1); left > 0; left -= kPiece, pixels += kPiece) {
                const int count = std::min(left, kPiece);
                for (int i = 0; i < count; ++i) {
                    std::memcpy(&piece[static_cast<std::size_t>(i)], texels + (v.at * bitmap.width + u.at) * 4, 4);
                    u.next();
                    v.next();
                }
                if (blended)
                    blendTexelsDivided(pixels, reinterpret_cast<const std::uint8_t*>(piece.data()), count, tri.tint);
                else
                    copyTexels(pixels, reinterpret_cast<const std::uint8_t*>(piece.data()), count, false, tri.tint);
            }
        }
        for (std::size_t e = 0; e < 3; ++e)
            row[e] += down[e];
    }
}

} // namespace

bool blitTurnedTriangles(SDL_Renderer* renderer, SDL_Surface* frame, const Bitmap& bitmap,
                         std::span<const Vertex2D> vertices, std::span<const int> indices,
                         std::span<const SDL_Color> colors, bool blended) {
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (indices.empty() || indices.size() % 3 != 0 || colors.size() != vertices.size()) return false;
    if (bitmap.width <= 0 || bitmap.height <= 0) return false;
    for (std::size_t t = 0; t < indices.size(); t += 3)
        if (!triangleOf(bitmap, vertices, indices, colors, t)) return false;
    for (std::size_t t = 0; t + 5 < indices.size(); t += 3)
        if (uprightPair(vertices, indices, t)) return false;
    drawOnFrame(renderer, frame, [&](const SDL_Rect& clip) {
        for (std::size_t t = 0; t < indices.size(); t += 3)
            draw(*triangleOf(bitmap, vertices, indices, colors, t), bitmap, frame, clip, blended);
    });
    return true;
}

} // namespace tavi
