// Quads that reach past the screen are cut before they reach SDL; what is
// left must look as the part of the whole quad it keeps. Sprites hiding the
// whole screen spare what lies beneath, and opaque art is copied unblended.

#include "render_fixture.hpp"

#include "platform/render/quad_painter.hpp"

#include <algorithm>
#include <cstdlib>

namespace tavi::render_test {
namespace {

TEST(ScreenSpan, CutsFallBetweenTexelsAndStayOnScreen) {
    struct Case {
        const char* what;
        ScreenSpan span;
        std::vector<ScreenSpan> parts;
    } cases[] = {
        {"on screen", {10, 50, 0, 40}, {{10, 50, 0, 40}}},
        {"off screen", {-50, -10, 0, 40}, {}},
        {"one texel a pixel, past both edges", {-30, 130, 0, 160}, {{0, 100, 30, 130}}},
        {"flipped", {-30, 70, 100, 0}, {{0, 70, 70, 0}}},
        // Ten pixels a texel from -25: texel 2 is cut at 0, texel 12 at 100.
        {"ten pixels a texel", {-25, 125, 0, 15}, {{0, 5, 2, 3}, {5, 95, 3, 12}, {95, 100, 12, 13}}},
        {"one texel over the screen", {-10, 190, 0, 2}, {{0, 90, 0, 1}, {90, 100, 1, 2}}},
        {"a texel wider than the screen", {-300, 300, 0, 1}, {{0, 100, 0, 1}}},
        // Texels smaller than pixels: cut at the edge itself.
        {"half a pixel a texel", {-20, 80, 0, 200}, {{0, 80, 40, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<ScreenSpan, 3> parts;
        const int n = c.span.cutTo(100, parts);
        ASSERT_EQ(n, static_cast<int>(c.parts.size()));
        for (int i = 0; i < n; ++i) {
            const ScreenSpan& got = parts[static_cast<std::size_t>(i)];
            const ScreenSpan& want = c.parts[static_cast<std::size_t>(i)];
            EXPECT_NEAR(got.lo, want.lo, 1e-3f) << "part " << i;
            EXPECT_NEAR(got.hi, want.hi, 1e-3f) << "part " << i;
            EXPECT_NEAR(got.texelLo, want.texelLo, 1e-3f) << "part " << i;
            EXPECT_NEAR(got.texelHi, want.texelHi, 1e-3f) << "part " << i;
        }
    }
}

class ScreenEdgeTest : public RenderTest {
protected:
    // The frame as a larger device sees it, margin pixels more above and
    // below and twice that at the sides (so it stays wider than 4 : 3 and
    // is not drawn between bars), with the same pixels per unit, cropped
    // back: there the quads are whole.
    Bitmap unclipped(int margin) {
        const int side = 2 * margin;
        auto& camera = *Camera::main();
        const float size = camera.orthographicSize;
        camera.orthographicSize = size * static_cast<float>(kHeight + 2 * margin) / kHeight;
        auto big = SdlRenderDevice::offscreen(kWidth + 2 * side, kHeight + 2 * margin);
        renderer.drawWorld(scene, *big);
        const Bitmap whole = big->readPixels();
        camera.orthographicSize = size;
        Bitmap out{kWidth, kHeight, {}, "cropped"};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 c = pixelAt(whole, x + side, y + margin);
                out.rgba.insert(out.rgba.end(), {c.r, c.g, c.b, c.a});
            }
        return out;
    }
};

TEST_F(ScreenEdgeTest, QuadsAcrossTheEdgesLookAsTheWholeQuads) {
    struct Case {
        const char* what;
        Vec3 position, eulerDegrees, scale;
        bool flipX;
    } cases[] = {
        {"one to one past the left and top", {-8, 5, 0}, {}, {1, 1, 1}, false},
        {"enlarged past every edge", {0.3f, -0.2f, 0}, {}, {7.3f, 6.1f, 1}, false},
        {"flipped past the right", {7.5f, 0, 0}, {}, {1, 1, 1}, true},
        {"enlarged and flipped past the right", {7.5f, 0, 0}, {}, {3, 3, 1}, true},
        {"shrunk past the bottom", {0, -5.5f, 0}, {}, {0.6f, 0.6f, 1}, false},
        {"turned past the corner", {-7, -5, 0}, {0, 0, 30}, {2, 2, 1}, false},
    };
    const SpriteRef sprite = spriteOf(checkerboard(40, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer& r = addSprite("S", sprite, c.position);
        r.object().setLocalEulerAngles(c.eulerDegrees);
        r.object().setLocalScale(c.scale);
        r.flipX = c.flipX;
        const Bitmap clipped = draw();
        const Bitmap whole = unclipped(64);
        // Enlarged texels may start a pixel sooner or later where the quad
        // was cut, as the renderer rounds each part's ends: a pixel counts as
        // the whole quad's when it matches it there or a pixel away.
        const auto matches = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int wx = std::clamp(x + dx, 0, kWidth - 1), wy = std::clamp(y + dy, 0, kHeight - 1);
                    if (near(pixelAt(clipped, x, y), pixelAt(whole, wx, wy))) return true;
                }
            return false;
        };
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (!matches(x, y)) ++differing;
        // Where a cut edge is rasterised exactly to the pixel, a row or column.
        EXPECT_LE(differing, kWidth) << differing << " pixels differ";
        r.object().setActive(false);
    }
}

TEST_F(RenderTest, ASpriteHidingTheScreenSparesWhatLiesBeneathOnlyWhereOpaque) {
    auto& below = addSprite("Below", solidSprite(kGreen, kWidth, kHeight));
    below.sortingOrder = 0;
    auto pierced = std::make_shared<Bitmap>(*solidBitmap(kRed, kWidth + 20, kHeight + 20));
    auto& top = addSprite("Top", spriteOf(pierced));
    top.sortingOrder = 1;
    // A frame of blue first, so a pixel nobody draws keeps it.
    auto& blue = addSprite("Blue", solidSprite(kBlue, kWidth, kHeight));
    blue.sortingOrder = 2;
    draw();
    blue.object().setActive(false);
    draw();
    EXPECT_TRUE(near(at({0, 0}), kRed));
    EXPECT_EQ(device->lastFrame().drawCalls, 1); // neither the clear nor the green
    // One see-through pixel on screen, at its top left: it must show the green.
    auto holed = std::make_shared<Bitmap>(*pierced);
    holed->rgba[((10 * static_cast<std::size_t>(kWidth + 20)) + 10) * 4 + 3] = 0;
    top.sprite = spriteOf(holed);
    const Bitmap& frame = draw();
    EXPECT_TRUE(near(pixelAt(frame, 0, 0), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 1, 1), kRed));
}

TEST_F(RenderTest, OpaqueArtFadedStillBlendsAndOverdrawIsCounted) {
    addSprite("Back", solidSprite(kBlue, kWidth, kHeight));
    auto& front = addSprite("Front", solidSprite(kRed, 40, 30));
    front.color.a = 0.5f;
    const Bitmap& frame = draw();
    EXPECT_TRUE(near(pixelAt(frame, 80, 60), {128, 0, 127, 255}));
    // The screen-sized blue hides the clear; then the red quad.
    EXPECT_DOUBLE_EQ(device->lastFrame().pixelsDrawn, 1.0 * kWidth * kHeight + 40 * 30);
}

TEST(SdlRenderDevice, FlatRectanglesCoverThePixelsWhoseCentresTheyHold) {
    auto device = SdlRenderDevice::offscreen(40, 30);
    device->clear(Rgba8{0, 0, 0, 255}.toRgba());
    // Lower left, upper left, upper right, lower right, as the UI sends them,
    // reaching past the screen's top and right, at half alpha.
    const Rgba half{1, 0, 0, 0.5f};
    const std::vector<Vertex2D> quad{{{10.4f, 20.6f}, half, {}}, {{10.4f, -5}, half, {}},
                                     {{55, -5}, half, {}}, {{55, 20.6f}, half, {}}};
    const int fan[] = {0, 1, 2, 0, 2, 3};
    device->drawTriangles(nullptr, quad, fan);
    const Bitmap frame = device->readPixels();
    EXPECT_TRUE(near(pixelAt(frame, 10, 0), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 39, 20), {128, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 9, 10), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 20, 21), kBlack));
}

} // namespace
} // namespace tavi::render_test
