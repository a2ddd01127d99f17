#pragma once
// SDL's software renderer on a frame of random pixels, for tests that draw
// the same calls through SDL and through the device's own drawing and
// compare every byte.

#include "render_fixture.hpp"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tavi::render_test {

// Rows of every alpha in turn (alpha = column), of runs of clear and opaque
// texels, and of both mixed with the rest; random colours.
inline BitmapRef everyAlpha() {
    auto b = std::make_shared<Bitmap>();
    b->width = 256;
    b->height = 64;
    b->source = "every alpha";
    std::mt19937 random(5);
    const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            const std::uint8_t choice[] = {0, 255, byte()};
            const std::uint8_t alpha = y % 3 == 0 ? static_cast<std::uint8_t>(x)
                                       : y % 3 == 1 ? (x / 16 % 2 ? 255 : 0)
                                                    : choice[random() % 3];
            b->rgba.insert(b->rgba.end(), {byte(), byte(), byte(), alpha});
        }
    return b;
}

// Many of the frame's pixels are partly transparent; the same each time.
struct SdlFrame {
    SdlFrame(const Bitmap& bitmap, int width, int height, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        std::mt19937 random(11);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x)
                row[x] = static_cast<std::uint32_t>(random());
        }
        renderer = SDL_CreateSoftwareRenderer(surface);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                    bitmap.height);
        std::vector<std::uint8_t> argb(bitmap.rgba.size());
        SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, bitmap.rgba.data(), bitmap.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), bitmap.width * 4);
        SDL_UpdateTexture(texture, nullptr, argb.data(), bitmap.width * 4);
        SDL_SetTextureBlendMode(texture, blend);
    }
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;
    ~SdlFrame() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void sdlDraw(std::span<const Vertex2D> vertices, std::span<const int> indices,
                 std::span<const SDL_Color> colors) {
        constexpr int stride = sizeof(Vertex2D);
        ASSERT_EQ(SDL_RenderGeometryRaw(renderer, texture, &vertices[0].position.x, stride, colors.data(),
                                        sizeof(SDL_Color), &vertices[0].uv.x, stride, static_cast<int>(vertices.size()),
                                        indices.data(), static_cast<int>(indices.size()), sizeof(int)),
                  0)
            << SDL_GetError();
        SDL_RenderFlush(renderer);
    }
    std::vector<std::uint8_t> bytes() const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return {p, p + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
    }
    // Where two frames' bytes differ: a count and the first pixel.
    static std::string differences(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got,
                                   int width) {
        std::size_t differing = 0, first = want.size();
        for (std::size_t i = 0; i < want.size(); ++i)
            if (want[i] != got[i]) {
                ++differing;
                first = std::min(first, i);
            }
        if (differing == 0) return {};
        const auto w = static_cast<std::size_t>(width);
        return std::to_string(differing) + " bytes differ, the first at pixel " + std::to_string(first / 4 % w) +
               ", " + std::to_string(first / 4 / w);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
};

// One call drawn through SDL and by ours (SDL drawing it when ours does not
// take it, as the device does) over the same random frame and clip.
struct BothWays {
    bool taken = false;
    // Empty when every byte is the same.
    std::string differences;
};
template <class Ours>
BothWays drawBothWays(const Bitmap& bitmap, int width, int height, SDL_BlendMode blend,
                      const std::optional<SDL_Rect>& clip, std::span<const Vertex2D> vertices,
                      std::span<const int> indices, std::span<const SDL_Color> colors, Ours ours) {
    SdlFrame sdl(bitmap, width, height, blend), own(bitmap, width, height, blend);
    if (clip) {
        SDL_RenderSetClipRect(sdl.renderer, &*clip);
        SDL_RenderSetClipRect(own.renderer, &*clip);
    }
    sdl.sdlDraw(vertices, indices, colors);
    const bool taken = ours(own.renderer, own.surface);
    if (!taken) own.sdlDraw(vertices, indices, colors);
    return {taken, SdlFrame::differences(sdl.bytes(), own.bytes(), width)};
}

// Whether the device draws one call, its corners all of colour tint, over a
// half-transparent clear with the bytes SDL leaves for the same.
inline bool deviceDrawsAsSdl(SdlRenderDevice& device, const BitmapRef& bitmap, std::vector<Vertex2D> vertices,
                             std::span<const int> indices, SDL_Color tint) {
    const auto unit = [](Uint8 byte) { return static_cast<float>(byte) / 255.0f; };
    device.clear({unit(51), unit(153), unit(230), unit(128)});
    for (Vertex2D& v : vertices)
        v.color = {unit(tint.r), unit(tint.g), unit(tint.b), unit(tint.a)};
    device.drawTriangles(bitmap, vertices, indices);
    SdlFrame sdl(*bitmap, device.width(), device.height());
    SDL_SetRenderDrawColor(sdl.renderer, 51, 153, 230, 128);
    SDL_RenderClear(sdl.renderer);
    const std::vector<SDL_Color> colors(vertices.size(), tint);
    sdl.sdlDraw(vertices, indices, colors);
    std::vector<std::uint8_t> want(static_cast<std::size_t>(device.width() * device.height() * 4));
    SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, want.data(), device.width() * 4);
    return device.readPixels().rgba == want;
}

} // namespace tavi::render_test
