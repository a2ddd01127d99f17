// A device that draws again only where a frame differs from the picture on
// the screen must show exactly what drawing every draw shows, frame after
// frame, whatever changes where.

#include "render_fixture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

namespace tavi::render_test {
namespace {

// One draw: a clear, a quad of flat colour, or a quad of one of the test's
// bitmaps, turned about its centre or mirrored (1 across, 2 up and down),
// and drawn once more in the same call at `again` when that is set.
struct Draw {
    static constexpr int kClear = -1, kFlat = -2;
    int bitmap;
    float x, y, w, h;
    Rgba color{1, 1, 1, 1};
    float turn = 0;
    int mirror = 0;
    std::optional<Vec2> again = std::nullopt;
};

using Frame = std::vector<Draw>;

// A bitmap of soft and hard edges, so blending shows in the result.
BitmapRef patterned(std::uint8_t tone) {
    auto b = std::make_shared<Bitmap>();
    b->width = 12;
    b->height = 10;
    b->source = "patterned";
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            b->rgba.insert(b->rgba.end(), {tone, static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 25),
                                           static_cast<std::uint8_t>(x < 2 ? 90 : 255)});
    return b;
}

void play(SdlRenderDevice& device, std::span<const BitmapRef> bitmaps, const Frame& frame) {
    for (const Draw& d : frame) {
        if (d.bitmap == Draw::kClear) {
            device.clear(d.color);
            continue;
        }
        const float u0 = d.mirror & 1 ? 1.0f : 0.0f, u1 = 1 - u0;
        const float v0 = d.mirror & 2 ? 1.0f : 0.0f, v1 = 1 - v0;
        std::vector<Vertex2D> quads;
        std::vector<int> indices;
        for (const Vec2 at : {Vec2{d.x, d.y}, d.again.value_or(Vec2{d.x, d.y})}) {
            const int base = static_cast<int>(quads.size());
            const Vec2 centre{at.x + d.w / 2, at.y + d.h / 2};
            for (const Vertex2D& corner : {Vertex2D{{at.x, at.y}, d.color, {u0, v0}},
                                           Vertex2D{{at.x + d.w, at.y}, d.color, {u1, v0}},
                                           Vertex2D{{at.x + d.w, at.y + d.h}, d.color, {u1, v1}},
                                           Vertex2D{{at.x, at.y + d.h}, d.color, {u0, v1}}}) {
                const Vec2 r = corner.position - centre;
                quads.push_back({centre + Vec2{r.x * std::cos(d.turn) - r.y * std::sin(d.turn),
                                               r.x * std::sin(d.turn) + r.y * std::cos(d.turn)},
                                 corner.color, corner.uv});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            if (!d.again) break;
        }
        device.drawTriangles(d.bitmap == Draw::kFlat ? nullptr : bitmaps[static_cast<std::size_t>(d.bitmap)], quads,
                             indices);
    }
}

struct Case {
    const char* what;
    std::vector<Frame> frames;
    // Calls of the last frame not drawn again.
    int reusedAtTheEnd;
};

// Plays each case's frames on a device that draws only what changed and on
// one that draws everything, comparing every byte of every frame: some read
// before they are shown, some after.
void expectFullDrawings(std::span<const Case> cases, std::span<const BitmapRef> bitmaps) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = SdlRenderDevice::offscreen(64, 48);
        auto whole = SdlRenderDevice::offscreen(64, 48);
        whole->keepsStillPictures = false;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            play(*device, bitmaps, c.frames[f]);
            play(*whole, bitmaps, c.frames[f]);
            if (f % 2 == 0) {
                ASSERT_EQ(device->readPixels().rgba, whole->readPixels().rgba);
            }
            device->present();
            whole->present();
            if (f % 2 == 1) {
                ASSERT_EQ(device->readPixels().rgba, whole->readPixels().rgba);
            }
        }
        EXPECT_EQ(device->lastFrame().callsReused, c.reusedAtTheEnd);
    }
}

TEST(FrameReuse, KeptPicturesShowWhatDrawingEverythingShows) {
    const Draw sky{-1, 0, 0, 0, 0, {0.2f, 0.3f, 0.6f, 1}};
    const Draw hill{0, 5, 20, 50, 30}, tree{1, 20, 5, 12, 30, {1, 1, 1, 0.5f}};
    const auto walker = [](float x) { return Draw{2, x, 25, 10, 10}; };
    const Case cases[] = {
        {"nothing moves", {{sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}}, 3},
        // The hill and the tree are scaled, so the walker's damage would grow
        // over them: the picture kept under the walker is put back instead.
        {"the front moves",
         {{sky, hill, tree, walker(0)}, {sky, hill, tree, walker(3)}, {sky, hill, tree, walker(6)},
          {sky, hill, tree, walker(9)}},
         3},
        {"the back moves under a still front",
         {{sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}, {sky, walker(4), hill, tree}}, 0},
        {"the back changes colour", {{sky, hill}, {sky, hill}, {sky, hill}, {sky, Draw{0, 5, 20, 50, 30, {1, 0, 0, 1}}}},
         0},
        {"the sky changes", {{sky, hill}, {sky, hill}, {sky, hill}, {Draw{-1, 0, 0, 0, 0, {1, 1, 1, 1}}, hill}}, 0},
        {"a frame ends inside the kept draws", {{sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}, {sky, hill}},
         0},
        {"a frame goes on past the kept draws",
         {{sky, hill}, {sky, hill}, {sky, hill}, {sky, hill, walker(2)}, {sky, hill, walker(2), tree}}, 0},
        // Without a clear first, a frame draws over the frame before: nothing
        // may be put back.
        {"frames without a clear", {{hill, tree}, {hill, tree}, {hill, tree}, {tree}}, 0},
    };
    const std::array<BitmapRef, 3> bitmaps{patterned(200), patterned(40), solidBitmap(kRed, 4, 4)};
    expectFullDrawings(cases, bitmaps);
}

TEST(FrameReuse, OnlyTheChangedPartIsDrawnAndItShowsWhatDrawingEverythingShows) {
    const Draw sky{Draw::kClear, 0, 0, 0, 0, {0.2f, 0.3f, 0.6f, 1}};
    // At one texel a pixel, apart from each other.
    const Draw hill{0, 2, 30, 12, 10}, tree{1, 40, 5, 12, 10};
    const auto walker = [](float x, float y) { return Draw{2, x, y, 4, 4}; };
    const auto tinted = [](Draw d, Rgba color) {
        d.color = color;
        return d;
    };
    const auto at = [](Draw d, float x, float y) {
        d.x = x;
        d.y = y;
        return d;
    };
    const Draw scaled{0, 0, 20, 40, 28}, turned{0, 10, 28, 12, 10, {1, 1, 1, 1}, 0.4f},
        mirrored{0, 2, 30, 12, 10, {1, 1, 1, 1}, 0, 1}, upsideDown{0, 2, 30, 12, 10, {1, 1, 1, 1}, 0, 2},
        scaledMirrored{0, 0, 20, 40, 28, {1, 1, 1, 1}, 0, 3};
    const Draw narrow{0, 2, 30, 11.98f, 10}, offPixels{0, 2.3f, 30.6f, 12, 10};
    // Two scaled quads in one call, the second far from what changes.
    const Draw scaledPair{1, 0, 26, 30, 22, {1, 1, 1, 1}, 0, 0, Vec2{34, 26}};
    const Draw flat{Draw::kFlat, 4, 24, 20, 20, {0.1f, 0.8f, 0.2f, 1}},
        fade{Draw::kFlat, 0, 0, 64, 48, {0, 0, 0, 0.5f}};
    const Draw backdrop{3, 0, 0, 64, 48};
    Frame crowd{sky}, crowdMoved{sky};
    for (int i = 0; i < 80; ++i) {
        crowd.push_back(walker(static_cast<float>(i % 16 * 4), static_cast<float>(i / 16 * 9)));
        crowdMoved.push_back(walker(static_cast<float>(i % 16 * 4 + 1), static_cast<float>(i / 16 * 9)));
    }
    const Case cases[] = {
        {"a sprite moves",
         {{sky, hill, tree, walker(20, 20)}, {sky, hill, tree, walker(23, 21)}, {sky, hill, tree, walker(26, 22)}},
         2},
        {"a sprite moves over another",
         {{sky, hill, tree, walker(6, 32)}, {sky, hill, tree, walker(8, 33)}, {sky, hill, tree, walker(10, 34)}}, 1},
        {"a colour changes",
         {{sky, hill, tree, walker(20, 20)}, {sky, hill, tree, walker(20, 20)},
          {sky, tinted(hill, {1, 0.5f, 0.5f, 1}), tree, walker(20, 20)}},
         2},
        {"an alpha changes",
         {{sky, hill, tree, walker(20, 20)}, {sky, hill, tinted(tree, {1, 1, 1, 0.4f}), walker(20, 20)}}, 2},
        {"one is added", {{sky, hill, tree, walker(20, 20)}, {sky, hill, tree, walker(20, 20), walker(50, 40)}}, 3},
        {"one is removed", {{sky, hill, tree, walker(20, 20)}, {sky, hill, walker(20, 20)}}, 2},
        {"two overlapping swap",
         {{sky, at(hill, 10, 10), at(tree, 16, 14), walker(50, 40)},
          {sky, at(tree, 16, 14), at(hill, 10, 10), walker(50, 40)}},
         1},
        {"a scaled sprite under the change",
         {{sky, scaled, tree, walker(10, 25)},
          {sky, scaled, tree, walker(12, 26)},
          {sky, scaled, tree, walker(13, 30)}},
         1},
        {"a turned sprite under the change",
         {{sky, turned, tree, walker(12, 30)},
          {sky, turned, tree, walker(14, 31)},
          {sky, turned, tree, walker(17, 29)}},
         1},
        {"a mirrored sprite under the change",
         {{sky, mirrored, tree, walker(4, 32)}, {sky, mirrored, tree, walker(6, 33)}}, 1},
        // SDL truncates a target's corner and size apart: this one is scaled.
        {"a sprite a hair narrower than its texels under the change",
         {{sky, narrow, tree, walker(4, 32)}, {sky, narrow, tree, walker(6, 33)}}, 1},
        {"a sprite off whole pixels under the change",
         {{sky, offPixels, tree, walker(4, 32)}, {sky, offPixels, tree, walker(6, 33)}}, 1},
        {"an upside-down sprite under the change",
         {{sky, upsideDown, tree, walker(4, 32)}, {sky, upsideDown, tree, walker(6, 33)}}, 1},
        {"a scaled mirrored sprite under the change",
         {{sky, scaledMirrored, tree, walker(10, 25)}, {sky, scaledMirrored, tree, walker(12, 26)}}, 1},
        {"scaled quads in one call under the change",
         {{sky, scaledPair, tree, walker(6, 30)}, {sky, scaledPair, tree, walker(8, 31)},
          {sky, scaledPair, tree, walker(9, 33)}},
         1},
        // The fade is blended over the changed part only, not once more
        // where the picture stood.
        {"flat and half-transparent fills",
         {{sky, flat, tree, walker(8, 28), fade}, {sky, flat, tree, walker(10, 29), fade},
          {sky, flat, tree, walker(13, 31), fade}},
         1},
        {"changes at the screen's edges",
         {{sky, hill, tree, walker(-2, -2)}, {sky, hill, tree, walker(62, 46)}, {sky, hill, tree, walker(-1, 45)},
          {sky, hill, tree, walker(61, -3)}},
         2},
        {"two changes far apart",
         {{sky, walker(5, 5), hill, tree, walker(50, 40)}, {sky, walker(6, 5), hill, tree, walker(50, 39)},
          {sky, walker(7, 6), hill, tree, walker(50, 38)}},
         2},
        {"a sprite covering the screen comes first",
         {{backdrop, hill, walker(20, 20)}, {backdrop, hill, walker(24, 22)}}, 1},
        // Drawn over the frame before, so each is drawn whole.
        {"the first draw does not cover the screen",
         {{hill, tree, walker(20, 20)}, {hill, tree, walker(23, 20)}, {tree, walker(23, 20)}}, 0},
        // Drawn whole over the clear put back.
        {"most of the screen changes", {crowd, crowdMoved, crowd}, 1},
    };
    const std::array<BitmapRef, 4> bitmaps{patterned(200), patterned(40), solidBitmap(kRed, 4, 4),
                                           solidBitmap(kBlue, 64, 48)};
    expectFullDrawings(cases, bitmaps);
}

TEST(FrameReuse, DamageIsWhereTheListsDiffer) {
    using Box = FrameReuse::Box;
    using Draws = std::vector<FrameReuse::Draw>;
    const Box screen{0, 0, 100, 80};
    const FrameReuse::Draw sky{1, screen}, a{2, {10, 10, 20, 20}}, b{3, {50, 10, 60, 20}}, c{4, {10, 50, 20, 60}},
        d{5, {70, 60, 80, 70}}, e{6, {0, 40, 90, 80}};
    Draws many{sky}, manyOther{sky};
    for (FrameReuse::Key k = 0; k < 100; ++k) {
        many.push_back({100 + k, {0, 0, 1, 1}});
        manyOther.push_back({300 + k, {0, 0, 1, 1}});
    }
    struct Case {
        const char* what;
        Draws before, now;
        std::vector<Box> damage;
        // Pieces of `now` drawn whole or not at all, and how many first draws
        // a kept picture stands for.
        std::vector<FrameReuse::Piece> whole = {};
        std::size_t kept = 0;
    } cases[] = {
        {"the same", {sky, a, b, c}, {sky, a, b, c}, {}},
        {"the last changes", {sky, a, b, c}, {sky, a, b, d}, {c.box, d.box}},
        {"a middle one is taken out", {sky, a, b, c}, {sky, a, c}, {b.box}},
        {"a middle one is put in", {sky, a, c}, {sky, a, b, c}, {b.box}},
        {"the first changes and one comes on top", {sky, a, b, c}, {sky, d, b, c, a}, {a.box, d.box}},
        // e's piece over c is drawn whole; the one beside d is not met.
        {"a change meets a piece drawn whole",
         {sky, e, a, c},
         {sky, e, a, d},
         {Box{0, 40, 40, 80}, d.box},
         {{{0, 40, 40, 80}, 1}, {{82, 40, 90, 65}, 1}}},
        // d grows over the first piece, and then meets the second.
        {"pieces drawn whole grow into each other",
         {sky, e, a, c},
         {sky, e, a, d},
         {Box{0, 40, 40, 80}, Box{60, 45, 90, 70}},
         {{{0, 40, 40, 80}, 1}, {{75, 50, 90, 65}, 1}, {{60, 45, 72, 55}, 1}}},
        // e is put back from the kept picture, not drawn.
        {"a piece under a kept picture", {sky, e, a, c}, {sky, e, a, d}, {c.box, d.box}, {{{0, 40, 40, 80}, 1}}, 2},
        {"the sky changes", {sky, a}, {{7, screen}, a}, {screen}},
        {"too many changes", many, manyOther, {screen}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FrameReuse reuse;
        EXPECT_EQ(reuse.damage(k.now, k.whole, k.kept, screen), std::vector<Box>{screen}) << "nothing shown yet";
        reuse.shown(k.before, screen);
        std::vector<Box> got = reuse.damage(k.now, k.whole, k.kept, screen), want = k.damage;
        const auto order = [](const Box& l, const Box& r) {
            return std::tie(l.y0, l.x0, l.y1, l.x1) < std::tie(r.y0, r.x0, r.y1, r.x1);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(got, want);
        const Box taller{0, 0, 100, 90};
        EXPECT_EQ(reuse.damage(k.now, k.whole, k.kept, taller), std::vector<Box>{taller}) << "another size";
    }
}

TEST(FrameReuse, AFrameReadBeforeItIsShownShowsTheHeldDraws) {
    const std::array<BitmapRef, 3> bitmaps{patterned(200), patterned(40), solidBitmap(kRed, 4, 4)};
    const Frame frame{{-1, 0, 0, 0, 0, {0, 0, 0, 1}}, {0, 5, 5, 30, 20}, {1, 10, 10, 30, 20}};
    auto device = SdlRenderDevice::offscreen(64, 48);
    for (int i = 0; i < 3; ++i) {
        play(*device, bitmaps, frame);
        device->present();
    }
    const auto shown = device->readPixels().rgba;
    // The next frame, read after its first two draws, which the kept picture
    // would stand for: they are drawn, and the frame ends as before.
    play(*device, bitmaps, {frame[0], frame[1]});
    auto fresh = SdlRenderDevice::offscreen(64, 48);
    play(*fresh, bitmaps, {frame[0], frame[1]});
    EXPECT_EQ(device->readPixels().rgba, fresh->readPixels().rgba);
    play(*device, bitmaps, {frame[2]});
    EXPECT_EQ(device->readPixels().rgba, shown);
}

TEST(FrameReuse, ArtAKeptPictureStoodForIsFreedWhenNoLongerDrawn) {
    std::array<BitmapRef, 3> bitmaps{patterned(200), patterned(40), solidBitmap(kRed, 4, 4)};
    const Frame frame{{-1, 0, 0, 0, 0, {0, 0, 0, 1}}, {0, 5, 5, 30, 20}, {1, 10, 10, 30, 20}};
    auto device = SdlRenderDevice::offscreen(64, 48);
    for (int i = 0; i < 4; ++i) {
        play(*device, bitmaps, frame);
        device->present();
    }
    ASSERT_EQ(device->lastFrame().callsReused, 3);
    // A scene left: its art goes, and the next frame draws none of it.
    const std::weak_ptr<const Bitmap> left = bitmaps[0];
    bitmaps = {};
    play(*device, bitmaps, {frame[0]});
    device->present();
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(device->cachedTextureCount(), 0u);
}

} // namespace
} // namespace tavi::render_test
