// Turned and scaled sprites drawn by the device itself must leave the bytes
// SDL's software renderer leaves for the same triangles, on every pixel: the
// same geometry is drawn through SDL and through blitTurnedTriangles over the
// same random frame.

#include "sdl_frame.hpp"

#include "platform/render/turned_blit.hpp"

#include <cmath>
#include <numbers>
#include <optional>

namespace tavi::render_test {
namespace {

constexpr int kFrameW = 240, kFrameH = 160;

// A part of the bitmap turned about its centre and scaled, as the world pass
// sends a turned sprite: two triangles fanned from the first corner.
struct Quad {
    Vec2 centre;
    float degrees = 0;
    float scale = 1;
    // Texture coordinates of the top left and bottom right corners; the
    // wrong way round mirrors.
    Vec2 uv0{0, 0}, uv1{1, 1};
    bool counterClockwise = false;
    // Cut to a pentagon at the corner nearest the frame's origin, as a quad
    // cut at the screen's edge comes: a fan of three triangles.
    bool cornerCut = false;
};

struct Case {
    std::string what;
    std::vector<Quad> quads;
    std::optional<SDL_Rect> clip = {};
    bool taken = true;
    // A colour per corner, which SDL interpolates.
    bool shaded = false;
};

void addQuad(const Quad& q, const Bitmap& b, SDL_Color colour, bool shaded, std::vector<Vertex2D>& vertices,
             std::vector<int>& indices, std::vector<SDL_Color>& colours) {
    const float a = q.degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    const float hw = static_cast<float>(b.width) * std::abs(q.uv1.x - q.uv0.x) * q.scale / 2;
    const float hh = static_cast<float>(b.height) * std::abs(q.uv1.y - q.uv0.y) * q.scale / 2;
    std::vector<Vertex2D> corners{{{-hw, -hh}, {}, q.uv0},
                                  {{hw, -hh}, {}, {q.uv1.x, q.uv0.y}},
                                  {{hw, hh}, {}, q.uv1},
                                  {{-hw, hh}, {}, {q.uv0.x, q.uv1.y}}};
    if (q.cornerCut) {
        // The first corner cut off along the line through its two sides' midpoints.
        const auto mid = [](const Vertex2D& p, const Vertex2D& r) {
            return Vertex2D{(p.position + r.position) * 0.5f, {}, (p.uv + r.uv) * 0.5f};
        };
        corners = {mid(corners[0], corners[1]), corners[1], corners[2], corners[3], mid(corners[3], corners[0])};
    }
    if (q.counterClockwise) std::reverse(corners.begin(), corners.end());
    const int base = static_cast<int>(vertices.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
        Vertex2D v = corners[k];
        v.position = q.centre + Vec2{v.position.x * c - v.position.y * s, v.position.x * s + v.position.y * c};
        vertices.push_back(v);
        colours.push_back(colour);
        if (shaded && k == 2) colours.back().g = static_cast<Uint8>(colour.g ^ 0x40);
    }
    for (int k = 1; k + 1 < static_cast<int>(corners.size()); ++k)
        indices.insert(indices.end(), {base, base + k, base + k + 1});
}

std::vector<Case> cases() {
    return {
        {"a tenth of a degree", {{{120, 80}, 0.1f}}},
        {"thirty degrees", {{{120, 80}, 30}}},
        {"forty-five degrees, counter-clockwise", {{{120, 80}, 45, 1, {0, 0}, {1, 1}, true}}},
        {"upside down and a bit", {{{120, 80}, 181.3f}}},
        {"enlarged", {{{100, 70}, 12, 2.6f, {0.3f, 0.1f}, {0.55f, 0.9f}}}},
        {"shrunk", {{{120, 80}, -70, 0.4f}}},
        {"mirrored across", {{{120, 80}, 20, 1, {1, 0}, {0, 1}}}},
        {"mirrored up and down, enlarged", {{{120, 80}, 200, 1.7f, {0.2f, 0.8f}, {0.6f, 0.2f}}}},
        {"past the top left", {{{10, 5}, 33}}},
        {"past the bottom right", {{{235, 150}, 80, 1.3f}}},
        {"cut at a corner", {{{90, 80}, 17, 1, {0, 0}, {1, 1}, false, true}}},
        {"cut at a corner, counter-clockwise", {{{90, 80}, 250, 1, {0, 0}, {1, 1}, true, true}}},
        {"several quads in one call", {{{60, 50}, 10, 0.5f}, {{120, 80}, 95}, {{200, 120}, 300, 2}}},
        {"clipped to a rectangle", {{{120, 80}, 37, 1.2f}}, SDL_Rect{70, 40, 61, 47}},
        {"clipped past the frame", {{{200, 140}, 5}}, SDL_Rect{190, 120, 100, 100}},
        {"clipped to nothing", {{{120, 80}, 5}}, SDL_Rect{30, 30, 0, 0}},
        {"square to the screen", {{{120.0f, 80.0f}, 0}}, {}, false},
        {"shaded per corner", {{{120, 80}, 30}}, {}, false, true},
    };
}

TEST(TurnedBlit, LeavesTheBytesSdlLeaves) {
    const BitmapRef bitmap = everyAlpha();
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 50, 255}, {17, 250, 99, 3}};
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
        for (const Case& c : cases())
            for (const SDL_Color tint : tints) {
                SCOPED_TRACE(c.what + ", tint " + describe({tint.r, tint.g, tint.b, tint.a}) +
                             (blend == SDL_BLENDMODE_NONE ? ", copied" : ", blended"));
                std::vector<Vertex2D> vertices;
                std::vector<int> indices;
                std::vector<SDL_Color> colours;
                for (const Quad& q : c.quads)
                    addQuad(q, *bitmap, tint, c.shaded, vertices, indices, colours);
                const BothWays drawn = drawBothWays(
                    *bitmap, kFrameW, kFrameH, blend, c.clip, vertices, indices, colours,
                    [&](SDL_Renderer* renderer, SDL_Surface* frame) {
                        return blitTurnedTriangles(renderer, frame, *bitmap, vertices, indices, colours,
                                                   blend == SDL_BLENDMODE_BLEND);
                    });
                EXPECT_EQ(drawn.taken, c.taken);
                EXPECT_EQ(drawn.differences, "");
            }
}

TEST(TurnedBlit, DeviceDrawsTurnedSpritesAsSdlDoes) {
    // The device's own path over a half-transparent clear, against SDL doing
    // the same; SDL's copy of the bitmap is never made.
    const BitmapRef bitmap = everyAlpha();
    auto device = SdlRenderDevice::offscreen(kFrameW, kFrameH);
    const SDL_Color tint{204, 255, 102, 230};
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<SDL_Color> colours;
    addQuad({{130, 70}, 24, 0.9f}, *bitmap, tint, false, vertices, indices, colours);
    EXPECT_TRUE(deviceDrawsAsSdl(*device, bitmap, vertices, indices, tint));
    EXPECT_EQ(device->sdlTextureCount(), 0u);
}

} // namespace
} // namespace tavi::render_test
