// A device that puts back the kept picture of a frame's unchanged first
// draws must show exactly what drawing every draw shows, frame after frame,
// whatever changes where.

#include "render_fixture.hpp"

#include <array>

namespace tavi::render_test {
namespace {

// One draw: a clear, or a quad of one of the test's bitmaps.
struct Draw {
    int bitmap; // -1: a clear of the colour
    float x, y, w, h;
    Rgba color{1, 1, 1, 1};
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

void play(SdlRenderDevice& device, const std::array<BitmapRef, 3>& bitmaps, const Frame& frame) {
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    for (const Draw& d : frame) {
        if (d.bitmap < 0) {
            device.clear(d.color);
            continue;
        }
        const std::array<Vertex2D, 4> quad{{{{d.x, d.y}, d.color, {0, 0}},
                                             {{d.x + d.w, d.y}, d.color, {1, 0}},
                                             {{d.x + d.w, d.y + d.h}, d.color, {1, 1}},
                                             {{d.x, d.y + d.h}, d.color, {0, 1}}}};
        device.drawTriangles(bitmaps[static_cast<std::size_t>(d.bitmap)], quad, kQuad);
    }
}

TEST(FrameReuse, KeptPicturesShowWhatDrawingEverythingShows) {
    const Draw sky{-1, 0, 0, 0, 0, {0.2f, 0.3f, 0.6f, 1}};
    const Draw hill{0, 5, 20, 50, 30}, tree{1, 20, 5, 12, 30, {1, 1, 1, 0.5f}};
    const auto walker = [](float x) { return Draw{2, x, 25, 10, 10}; };
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        // Calls the kept picture stands for in the last frame.
        int reusedAtTheEnd;
    } cases[] = {
        {"nothing moves", {{sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}, {sky, hill, tree}}, 3},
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
         {{sky, hill}, {sky, hill}, {sky, hill}, {sky, hill, walker(2)}, {sky, hill, walker(2), tree}}, 2},
        // Without a clear first, a frame draws over the frame before: nothing
        // may be put back.
        {"frames without a clear", {{hill, tree}, {hill, tree}, {hill, tree}, {tree}}, 0},
    };
    const std::array<BitmapRef, 3> bitmaps{patterned(200), patterned(40), solidBitmap(kRed, 4, 4)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = SdlRenderDevice::offscreen(64, 48);
        // The same frames, each drawn in full on a device that keeps nothing.
        auto whole = SdlRenderDevice::offscreen(64, 48);
        whole->keepsStillPictures = false;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            play(*device, bitmaps, c.frames[f]);
            play(*whole, bitmaps, c.frames[f]);
            ASSERT_EQ(device->readPixels().rgba, whole->readPixels().rgba);
            device->present();
            whole->present();
        }
        EXPECT_EQ(device->lastFrame().callsReused, c.reusedAtTheEnd);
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
