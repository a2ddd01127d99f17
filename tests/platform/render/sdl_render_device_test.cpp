/*
 * Checks what the SDL render device draws, caches and rejects. Most tests make a small offscreen
 * device, draw indexed quads with or without a bitmap, then look at the pixels read back or at the
 * count of cached textures. That cache depends on bitmap lifetime, so some tests drop their
 * references at chosen points between draws. The window test sets up SDL's video subsystem itself
 * and undoes that at its end.
 */
#include "render_fixture.hpp"

#include <SDL.h>

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace tavi::render_test {
namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, so the four vertices must go
// around the quad in order.
const int kQuad[] = {0, 1, 2, 0, 2, 3};

// A quad over the whole of a w x h device.
std::vector<Vertex2D> fullQuad(int w, int h, Rgba color = {1, 1, 1, 1}) {
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    return {{{0, 0}, color, {0, 0}},
            {{fw, 0}, color, {1, 0}},
            {{fw, fh}, color, {1, 1}},
            {{0, fh}, color, {0, 1}}};
}

TEST(SdlRenderDevice, DeadBitmapAtAReusedAddressGetsAFreshTexture) {
    auto device = SdlRenderDevice::offscreen(8, 8);
    // Both bitmaps live in the same storage, as a freed one's memory may be
    // handed to the next; the device must not draw the first one's pixels.
    alignas(Bitmap) static unsigned char slot[sizeof(Bitmap)];
    // The bitmap is built in static storage, so the deleter runs only the destructor and frees
    // nothing. The previous bitmap must be gone before the next call, which writes over the same
    // bytes.
    const auto makeAt = [](Rgba8 c) {
        auto* b = new (slot) Bitmap{*solidBitmap(c, 2, 2)};
        return BitmapRef(b, [](const Bitmap* p) { p->~Bitmap(); });
    };
    BitmapRef red = makeAt(kRed);
    device->drawTriangles(red, fullQuad(8, 8), kQuad);
    EXPECT_TRUE(near(pixelAt(device->readPixels(), 4, 4), kRed));
    red.reset();
    const BitmapRef blue = makeAt(kBlue);
    // Without equal addresses the rest of the test would prove nothing about reuse.
    ASSERT_EQ(static_cast<const void*>(blue.get()), static_cast<const void*>(slot));
    device->drawTriangles(blue, fullQuad(8, 8), kQuad);
    EXPECT_TRUE(near(pixelAt(device->readPixels(), 4, 4), kBlue));
    // The red texture must be replaced, not kept beside the blue one.
    EXPECT_EQ(device->cachedTextureCount(), 1u);
}

TEST(SdlRenderDevice, TexturesOfDeadBitmapsGoAtPresent) {
    auto device = SdlRenderDevice::offscreen(8, 8);
    const BitmapRef kept = solidBitmap(kRed, 2, 2);
    BitmapRef dropped = solidBitmap(kBlue, 2, 2);
    device->drawTriangles(kept, fullQuad(8, 8), kQuad);
    device->drawTriangles(dropped, fullQuad(8, 8), kQuad);
    device->drawTriangles(kept, fullQuad(8, 8), kQuad); // cached, not made twice
    EXPECT_EQ(device->cachedTextureCount(), 2u);
    dropped.reset();
    // Dropping the last reference does not shrink the cache by itself; the present below does.
    EXPECT_EQ(device->cachedTextureCount(), 2u);
    device->present();
    EXPECT_EQ(device->cachedTextureCount(), 1u);
}

TEST(SdlRenderDevice, FlatColourClearAndReadBack) {
    auto device = SdlRenderDevice::offscreen(6, 4);
    EXPECT_EQ(device->width(), 6);
    EXPECT_EQ(device->height(), 4);
    device->clear({0, 0, 1, 1});
    // Half the device, in half-transparent red without a bitmap.
    const Rgba red{1, 0, 0, 0.5f};
    const std::vector<Vertex2D> left{
        {{0, 0}, red, {}}, {{3, 0}, red, {}}, {{3, 4}, red, {}}, {{0, 4}, red, {}}};
    device->drawTriangles(nullptr, left, kQuad);
    const Bitmap frame = device->readPixels();
    ASSERT_EQ(frame.rgba.size(), 6u * 4 * 4);
    // Half of 255 is 127.5, so red over opaque blue gives about 128 red and 127 blue, with alpha
    // staying full.
    EXPECT_TRUE(near(pixelAt(frame, 1, 2), {128, 0, 127, 255}));
    // Column 4 lies right of the quad's edge at x = 3 and keeps the clear colour.
    EXPECT_TRUE(near(pixelAt(frame, 4, 2), kBlue, 0));
}

TEST(SdlRenderDevice, BadInputIsAnError) {
    EXPECT_THROW(SdlRenderDevice::offscreen(0, 10), std::invalid_argument);
    auto device = SdlRenderDevice::offscreen(4, 4);
    // Four vertices allow indices 0 to 3, so 7 is past the end.
    const int outOfRange[] = {0, 1, 7};
    EXPECT_THROW(device->drawTriangles(nullptr, fullQuad(4, 4), outOfRange), std::runtime_error);
    // A 2 x 2 bitmap needs 16 bytes of RGBA, and this one has 3.
    auto shortBitmap = std::make_shared<Bitmap>(Bitmap{2, 2, {1, 2, 3}, "art/short.png"});
    try {
        device->drawTriangles(shortBitmap, fullQuad(4, 4), kQuad);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string{e.what()}.find("'art/short.png'"), std::string::npos) << e.what();
    }
}

TEST(SdlRenderDevice, DrawsIntoAWindowFallingBackToSoftware) {
    // The final 0 keeps a driver already set in the environment. SDL reads the variable when video
    // starts, so this must come first.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // No accelerated renderer to be had: the device must fall back to
    // software. (Nor a GL framebuffer, whose drivers would load and leak.)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("tavi test", 0, 0, 32, 24, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner scope destroys the device before the window it draws into.
        SdlRenderDevice device(window);
        EXPECT_TRUE(device.software());
        EXPECT_EQ(device.width(), 32);
        EXPECT_EQ(device.height(), 24);
        device.clear({0, 1, 0, 1});
        // The quad covers 16 of the 32 columns, so column 8 turns red and column 24 stays green.
        device.drawTriangles(solidBitmap(kRed, 4, 4), fullQuad(16, 24), kQuad);
        const Bitmap frame = device.readPixels();
        EXPECT_TRUE(near(pixelAt(frame, 8, 12), kRed));
        EXPECT_TRUE(near(pixelAt(frame, 24, 12), kGreen));
        device.present();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Hints last for the whole process and would otherwise affect later tests.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

TEST(SdlRenderDevice, FlatColourBlendsAsSdlBlendsIt) {
    // Every value of every channel beneath, under each colour: the frame's
    // fill must match SDL's own blended fill to the bit.
    auto pixels = std::make_shared<Bitmap>();
    pixels->width = 256;
    pixels->height = 256;
    pixels->source = "every value";
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            pixels->rgba.insert(pixels->rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                     static_cast<std::uint8_t>(x ^ y), 255});
    // Alphas run from 1 to 254, so each colour really blends instead of vanishing or overwriting.
    const Rgba8 colours[] = {{0, 0, 0, 1}, {0, 0, 0, 128}, {255, 255, 255, 77}, {12, 200, 99, 254}, {250, 3, 140, 200}};
    for (const Rgba8 colour : colours) {
        SCOPED_TRACE(describe(colour));
        auto device = SdlRenderDevice::offscreen(256, 256);
        // One opaque texel per pixel puts the known values beneath the fill.
        device->drawTriangles(pixels, fullQuad(256, 256), kQuad);
        device->drawTriangles(nullptr, fullQuad(256, 256, colour.toRgba()), kQuad);
        // SDL's fill on a surface holding the same pixels.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGBA32, pixels->rgba.data(), 256 * 4, SDL_PIXELFORMAT_ARGB8888,
                          surface->pixels, surface->pitch);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        // SDL's draw blend mode is none by default, which would overwrite the pixels.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(sdl, nullptr);
        std::vector<std::uint8_t> expected(256 * 256 * 4);
        // RGBA32 gives the byte order of the frame compared below.
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, expected.data(), 256 * 4);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        const Bitmap frame = device->readPixels();
        // Counting gives one failure instead of up to 262144.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i)
            differing += frame.rgba[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
}

} // namespace
} // namespace tavi::render_test
