// The shipped first island drawn as the game draws it, with quads cut at the
// screen's edges, against the same view on a larger screen where they are
// whole: the frames match but for pixels next to a cut, which the renderer
// may round a pixel the other way.

#include "interaction/puzzle_bg.hpp"

#include "platform/assets.hpp"
#include "platform/camera.hpp"
#include "platform/headless_driver.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tavi {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kMargin = 96;

class ScreenClipping : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Assets::setSprites(std::make_unique<SpriteLibrary>(SpriteLibrary::screenPixelsPerUnit(kHeight, 20)));
    }
    static void TearDownTestSuite() { Assets::setSprites(nullptr); }

    void SetUp() override {
        SceneFiles::registerAll(d.engine());
        d.engine().enterScene(1);
        d.runFrames(2);
        renderer.sprites = &Assets::sprites();
    }

    Bitmap frameOn(int width, int height) {
        Camera& camera = *Camera::main();
        const float size = camera.orthographicSize;
        camera.orthographicSize = size * static_cast<float>(height) / kHeight;
        auto device = SdlRenderDevice::offscreen(width, height);
        renderer.drawWorld(d.scene(), *device);
        camera.orthographicSize = size;
        return device->readPixels();
    }

    // Pixels of the screen-sized frame that match the larger one's neither
    // at the same place nor a pixel away.
    int differing() {
        const Bitmap clipped = frameOn(kWidth, kHeight);
        const Bitmap whole = frameOn(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
        const auto pixel = [](const Bitmap& b, int x, int y) {
            return &b.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4];
        };
        const auto same = [](const std::uint8_t* a, const std::uint8_t* b) {
            for (int i = 0; i < 4; ++i)
                if (std::abs(a[i] - b[i]) > 2) return false;
            return true;
        };
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = same(pixel(clipped, x, y), pixel(whole, x + kMargin + dx, y + kMargin + dy));
                if (!found) ++count;
            }
        return count;
    }

    HeadlessDriver d{[] {
        EngineConfig config;
        config.screenWidth = kWidth;
        config.screenHeight = kHeight;
        return config;
    }()};
    WorldRenderer renderer;
};

TEST_F(ScreenClipping, TheIslandAndItsCloseUpLookAsUncut) {
    // Where Tavi starts, then the trail's glade at the view's edges, then the
    // tree stone's close-up over it.
    EXPECT_LE(differing(), kWidth);
    Camera::main()->object().setPosition({-52, 78, -10});
    EXPECT_LE(differing(), kWidth);
    d.scene().forEachObject([](SceneObject& o) {
        if (o.getComponent<PuzzleBG>()) o.setActive(true);
    });
    d.runFrames(1);
    EXPECT_LE(differing(), kWidth);
}

} // namespace
} // namespace tavi
