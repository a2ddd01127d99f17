#pragma once
// A small world on an offscreen device: 160 x 120 pixels, a camera at the
// origin showing 12 world units of height, so one world unit is 10 pixels
// and the world origin is pixel (80, 60).

#include "platform/camera.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavi::render_test {

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};

inline BitmapRef solidBitmap(Rgba8 color, int width, int height) {
    auto b = std::make_shared<Bitmap>();
    b->width = width;
    b->height = height;
    b->source = "solid";
    for (int i = 0; i < width * height; ++i)
        b->rgba.insert(b->rgba.end(), {color.r, color.g, color.b, color.a});
    return b;
}

// A bitmap whose every pixel differs from its neighbours, so a texel off by
// one shows.
inline BitmapRef checkerboard(int w, int h) {
    auto b = std::make_shared<Bitmap>();
    b->width = w;
    b->height = h;
    b->source = "checker";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
            b->rgba.insert(b->rgba.end(), {c, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(x * 8), 255});
        }
    return b;
}

// A sprite of world size (width / 10, height / 10) at 10 pixels per unit,
// so it covers as many screen pixels as bitmap pixels.
inline SpriteRef spriteOf(BitmapRef bitmap, Vec2 pivot = {0.5f, 0.5f}) {
    auto s = std::make_shared<Sprite>();
    s->name = bitmap->source;
    s->width = bitmap->width;
    s->height = bitmap->height;
    s->bitmap = std::move(bitmap);
    s->pivot = pivot;
    s->pixelsPerUnit = 10;
    return s;
}

inline SpriteRef solidSprite(Rgba8 color, int width, int height, Vec2 pivot = {0.5f, 0.5f}) {
    return spriteOf(solidBitmap(color, width, height), pivot);
}

inline Rgba8 pixelAt(const Bitmap& frame, int x, int y) {
    const auto* p =
        &frame.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                     static_cast<std::size_t>(x)) *
                    4];
    return {p[0], p[1], p[2], p[3]};
}

inline std::string describe(Rgba8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// Channels equal within tolerance (the software blender rounds its own way).
inline ::testing::AssertionResult near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
    const auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << describe(actual) << " is not " << describe(expected);
    return ::testing::AssertionSuccess();
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    RenderTest() {
        auto& cameraObject = scene.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.addComponent<Camera>().orthographicSize = 6;
        scene.activate();
        renderer.clearColor = Rgba8{0, 0, 0, 255}.toRgba();
    }

    SpriteRenderer& addSprite(const std::string& name, SpriteRef sprite, Vec3 position = {},
                              SceneObject* parent = nullptr) {
        auto& o = scene.createObject(name, parent);
        o.setLocalPosition(position);
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }

    // World point to the pixel that holds it.
    static std::pair<int, int> pixelOf(Vec2 world) {
        return {static_cast<int>(80 + world.x * 10), static_cast<int>(60 - world.y * 10)};
    }

    const Bitmap& draw() {
        renderer.drawWorld(scene, *device);
        frame = device->readPixels();
        device->present();
        return frame;
    }
    Rgba8 at(Vec2 world) const {
        const auto [x, y] = pixelOf(world);
        return pixelAt(frame, x, y);
    }

    Scene scene{0};
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::offscreen(kWidth, kHeight);
    WorldRenderer renderer;
    Bitmap frame;
};

} // namespace tavi::render_test
