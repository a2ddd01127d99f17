// Our own blend and copy of sprites drawn 1:1 must leave the bytes SDL's
// software renderer leaves for the same call, on every pixel: the same
// geometry is drawn through SDL and through blitUprightRects over the same
// random frame.

#include "sdl_frame.hpp"

#include "platform/render/pixel_blend.hpp"
#include "platform/render/upright_blit.hpp"

#include <cstring>
#include <optional>
#include <random>

namespace tavi::render_test {
namespace {

// Draws textured rectangles twice, through SDL and through blitUprightRects, and expects equal
// bytes as well as the right answer to whether the blit took the draw. A Case lists Quads; addQuad
// turns each into four vertices, six indices and four colours, which go to drawBothWays together
// with a callback for the blit. The kernel test skips geometry and holds the faster pixel kernels
// to the plain one. The last two tests go through SdlRenderDevice: one compares its frame with
// SDL's, the other counts the textures it has made.
constexpr int kFrameW = 300, kFrameH = 80;

// A texture rectangle drawn at a place on the frame, as the painter sends it.
struct Quad {
    SDL_Rect target;
    SDL_Rect source;
    bool mirroredX = false, mirroredY = false;
    // Texel coordinates a hundredth of a texel in, as quads cut at the
    // screen's edge come.
    bool nudged = false;
    // Multiplies the target's size alone and leaves the source as it is: a 20 x 20 target at 2
    // covers 40 x 40 pixels with the same 20 x 20 texels.
    float scale = 1;
    // Placed between pixels, as a moving sprite is.
    Vec2 shift{};
};

struct Case {
    std::string what;
    std::vector<Quad> quads;
    // No value means no clip, unlike the zero-sized rectangle of "clipped to nothing".
    std::optional<SDL_Rect> clip = {};
    // Whether our blend takes the draw; SDL draws what it does not take.
    bool taken = true;
    bool flatColour = true;
};

// Appends to the three lists, so several quads can share one call. Colours must stay parallel to
// vertices, one entry for each; the colour goes into that list only, and Vertex2D's own colour
// keeps its default.
void addQuad(const Quad& q, const Bitmap& b, SDL_Color colour, bool flat, std::vector<Vertex2D>& vertices,
             std::vector<int>& indices, std::vector<SDL_Color>& colours) {
    // Both edges move by the same hundredth, so the quad still spans as many texels as pixels:
    // texel 40 of 256 gives 40.01 / 256 instead of 40 / 256.
    const float nudge = q.nudged ? 0.01f : 0;
    const auto u = [&](int texel) { return (static_cast<float>(texel) + nudge) / static_cast<float>(b.width); };
    const auto v = [&](int texel) { return (static_cast<float>(texel) + nudge) / static_cast<float>(b.height); };
    float u0 = u(q.source.x), u1 = u(q.source.x + q.source.w), v0 = v(q.source.y), v1 = v(q.source.y + q.source.h);
    // Mirroring swaps texture coordinates and leaves positions alone, so the corners keep their
    // order round the quad.
    if (q.mirroredX) std::swap(u0, u1);
    if (q.mirroredY) std::swap(v0, v1);
    const float x0 = static_cast<float>(q.target.x) + q.shift.x, y0 = static_cast<float>(q.target.y) + q.shift.y;
    // Measured from the shifted corner, so a shift moves the quad without resizing it. Target 10,
    // width 20, shift 0.5 and scale 0.975 run from 10.5 to 30: 19.5 pixels for 20 texels, which
    // the blit is expected to refuse.
    const float x1 = x0 + static_cast<float>(q.target.w) * q.scale, y1 = y0 + static_cast<float>(q.target.h) * q.scale;
    // Read before the insert, because this quad's indices count from its own first vertex.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{{x0, y0}, {}, {u0, v0}},
                                     {{x1, y0}, {}, {u1, v0}},
                                     {{x1, y1}, {}, {u1, v1}},
                                     {{x0, y1}, {}, {u0, v1}}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    for (int k = 0; k < 4; ++k) {
        colours.push_back(colour);
        // Flipping one bit makes the third corner differ from the others whatever the tint: green
        // 255 becomes 191, 0 becomes 64. Both triangles use that corner, so both are shaded.
        if (!flat && k == 2) colours.back().g = static_cast<Uint8>(colour.g ^ 0x40);
    }
}

std::vector<Case> cases() {
    std::vector<Case> out{
        {"every alpha, inside", {{{10, 5, 256, 40}, {0, 0, 256, 40}}}},
        {"past the left and top", {{{-20, -7, 60, 30}, {30, 10, 60, 30}}}},
        {"past the right and bottom", {{{280, 70, 40, 20}, {100, 20, 40, 20}}}},
        {"wholly off the frame", {{{400, 10, 20, 20}, {0, 0, 20, 20}}}},
        {"the whole bitmap mirrored across", {{{20, 4, 256, 64}, {0, 0, 256, 64}, true}}},
        {"mirrored up and down, past the bottom", {{{60, 30, 256, 64}, {0, 0, 256, 64}, false, true}}},
        {"a part mirrored both ways", {{{-5, 9, 40, 21}, {7, 3, 40, 21}, true, true}}},
        {"cut at the screen's edge", {{{0, 0, 33, 17}, {40, 5, 33, 17}, false, false, true}}},
        {"several quads in one call",
         {{{3, 3, 17, 9}, {0, 0, 17, 9}}, {{10, 6, 200, 50}, {56, 14, 200, 50}}, {{250, -4, 90, 30}, {1, 1, 90, 30}, true}}},
        {"clipped to a rectangle",
         {{{30, 2, 120, 60}, {20, 0, 120, 60}}, {{40, 12, 31, 31}, {0, 0, 31, 31}, true, true}},
         SDL_Rect{50, 10, 37, 21}},
        {"clipped to a rectangle past the frame", {{{250, 40, 60, 40}, {3, 3, 60, 40}}}, SDL_Rect{260, 50, 100, 100}},
        {"clipped to nothing", {{{10, 10, 50, 50}, {0, 0, 50, 50}}}, SDL_Rect{20, 20, 0, 0}},
        {"enlarged", {{{10, 10, 20, 20}, {0, 0, 20, 20}, false, false, false, 2}}, {}, false},
        {"mirrored and cut at the screen's edge", {{{0, 0, 30, 10}, {10, 10, 30, 10}, true, false, true}}, {}, false},
        {"shaded per corner", {{{10, 10, 20, 20}, {0, 0, 20, 20}}}, {}, false, false},
        {"between pixels", {{{10, 5, 256, 40}, {0, 0, 256, 40}, false, false, false, 1, {0.25f, 0.75f}}}},
        {"between pixels past the left and top",
         {{{-20, -7, 60, 30}, {30, 10, 60, 30}, false, false, false, 1, {-0.5f, -0.875f}}}},
        {"between pixels, mirrored and clipped",
         {{{40, 12, 31, 31}, {0, 0, 31, 31}, true, true, false, 1, {0.5f, 0.0625f}}},
         SDL_Rect{50, 10, 37, 21}},
        {"between pixels and half a pixel short", {{{10, 10, 20, 20}, {0, 0, 20, 20}, false, false, false, 0.975f, {0.5f, 0.5f}}}, {}, false},
        {"one enlarged among 1:1 ones",
         {{{3, 3, 17, 9}, {0, 0, 17, 9}}, {{30, 30, 10, 10}, {0, 0, 10, 10}, false, false, false, 1.5f}},
         {},
         false},
    };
    // Every width to 33, at odd places, so that every tail of the four- and
    // eight-pixel steps is drawn, mirrored or not.
    for (int w = 1; w <= 33; ++w)
        out.push_back({"width " + std::to_string(w),
                       {{{(w * 37) % 260 - 5, (w * 11) % 70, w, 3}, {(w * 53) % 200, w, w, 3}, w % 2 == 1},
                        {{(w * 17) % 250, (w * 29) % 77 - 2, w, 2}, {256 - w, 0, w, 2}}}});
    // The width cases keep their sources inside 256 x 64 texels. Width 7 draws texels 171 to 177
    // at x 254, mirrored because 7 is odd, then texels 249 to 255 at x 119; the second source ends
    // at the bitmap's right edge for every width.
    return out;
}

TEST(UprightBlit, LeavesTheBytesSdlLeaves) {
    const BitmapRef bitmap = everyAlpha();
    const SDL_Color tints[] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 100, 50, 255},
                               {17, 250, 99, 3},     {255, 255, 255, 0},   {0, 0, 0, 254}};
    // Opaque sprites are copied, the rest blended.
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE})
        for (const Case& c : cases())
            for (const SDL_Color tint : tints) {
                const bool blended = mode == SDL_BLENDMODE_BLEND;
                SCOPED_TRACE(c.what + ", tint " + describe({tint.r, tint.g, tint.b, tint.a}) +
                             (blended ? ", blended" : ", copied"));
                // Fresh lists for each tint, since addQuad only appends and old quads would be
                // drawn again.
                std::vector<Vertex2D> vertices;
                std::vector<int> indices;
                std::vector<SDL_Color> colours;
                for (const Quad& q : c.quads)
                    addQuad(q, *bitmap, tint, c.flatColour, vertices, indices, colours);
                const BothWays drawn = drawBothWays(
                    *bitmap, kFrameW, kFrameH, mode, c.clip, vertices, indices, colours,
                    [&](SDL_Renderer* renderer, SDL_Surface* frame) {
                        return blitUprightRects(renderer, frame, *bitmap, vertices, indices, colours, blended);
                    });
                // A tinted copy is left to SDL.
                const bool white = (tint.r & tint.g & tint.b & tint.a) == 255;
                // The bitwise and is 255 only when all four channels are. White at alpha 128 gives
                // 128, so as a copy it must be refused even where the case itself can be taken.
                EXPECT_EQ(drawn.taken, c.taken && (blended || white));
                EXPECT_EQ(drawn.differences, "");
            }
}

// The plain kernel is the reference for the others. Counts start at 0, where the pixel vector's
// data() may be null and no kernel may touch it, and run to 40 to cover whole steps with and
// without a tail.
TEST(PixelBlend, EveryKernelGivesTheSameBytes) {
    const BitmapRef bitmap = everyAlpha();
    const BlendTint tints[] = {{}, {255, 255, 255, 77}, {9, 180, 255, 255}, {128, 1, 254, 200}};
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (const BlendTint tint : tints)
        for (const bool mirrored : {false, true})
            for (int count = 0; count <= 40; ++count) {
                SCOPED_TRACE(std::to_string(count) + (mirrored ? " mirrored" : "") + " tint " +
                             describe({tint.r, tint.g, tint.b, tint.a}));
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
                for (auto& p : pixels)
                    p = static_cast<std::uint32_t>(random());
                // Rows are 256 texels of four bytes. Starting at texel 200 leaves room for 40
                // texels on either side in the row; for count 5, unmirrored, the start is (512 +
                // 3) * 4 = byte 2060.
                const std::size_t row = static_cast<std::size_t>(count % 3) * 256;
                const std::uint8_t* texels = &bitmap->rgba[(row + (mirrored ? 200 : 3)) * 4];
                for (const bool divided : {false, true}) {
                    // The rasteriser's sums come in order only.
                    if (divided && mirrored) continue;
                    const auto blend = [&](std::vector<std::uint32_t>& out, BlendKernel kernel) {
                        if (divided) blendTexelsDivided(out.data(), texels, count, tint, kernel);
                        else blendTexels(out.data(), texels, count, mirrored, tint, kernel);
                    };
                    // Blending writes over its target, so each kernel gets its own copy of the
                    // same starting pixels.
                    std::vector<std::uint32_t> plain = pixels;
                    blend(plain, BlendKernel::Plain);
                    for (const BlendKernel kernel : {BlendKernel::Sse2, fastestBlendKernel()}) {
                        std::vector<std::uint32_t> fast = pixels;
                        blend(fast, kernel);
                        EXPECT_EQ(plain, fast) << "kernel " << static_cast<int>(kernel) << (divided ? " divided" : "");
                    }
                }
            }
}

TEST(UprightBlit, DeviceDrawsSpritesAsSdlDoes) {
    // The device's own path: a half-transparent clear, then the sprite over
    // it, against SDL doing the same.
    const BitmapRef bitmap = everyAlpha();
    auto device = SdlRenderDevice::offscreen(kFrameW, kFrameH);
    const SDL_Color tint{204, 255, 102, 230};
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<SDL_Color> colours;
    // The sprite hangs 9 pixels over the left edge and, as 20 + 64 is 84 in a frame 80 high, 4
    // below the bottom, so the device's path is cut on two sides as well as mirrored.
    addQuad({{-9, 20, 256, 64}, {0, 0, 256, 64}, true}, *bitmap, tint, true, vertices, indices, colours);
    EXPECT_TRUE(deviceDrawsAsSdl(*device, bitmap, vertices, indices, tint));
}

TEST(UprightBlit, OnlyDrawsSdlDrawsMakeItsTextures) {
    // A sprite blended 1:1 is drawn from its bitmap; SDL's copy of it is
    // made once a draw needs SDL (here enlarged), and only once.
    const BitmapRef bitmap = everyAlpha();
    auto device = SdlRenderDevice::offscreen(kFrameW, kFrameH);
    const auto draw = [&](float scale) {
        std::vector<Vertex2D> vertices;
        std::vector<int> indices;
        std::vector<SDL_Color> colours;
        addQuad({{4, 4, 30, 20}, {0, 0, 30, 20}, false, false, false, scale}, *bitmap, {255, 255, 255, 255}, true,
                vertices, indices, colours);
        // drawTriangles takes no colour list here, so white has to be set on the vertices
        // themselves, where addQuad leaves the default.
        for (Vertex2D& v : vertices)
            v.color = {1, 1, 1, 1};
        device->drawTriangles(bitmap, vertices, indices);
    };
    draw(1);
    EXPECT_EQ(device->sdlTextureCount(), 0u);
    draw(2);
    // The repeat is the point: a texture made anew for each draw would bring the count to 2.
    draw(2);
    EXPECT_EQ(device->sdlTextureCount(), 1u);
}

} // namespace
} // namespace tavi::render_test
