// The tree stone's close-up, drawn by the game as it ships (its art, its
// raster density, the letterbox) over a magenta backdrop: not one pixel of
// the backdrop may show, at any landscape shape the game meets, nor upright
// where bars hold the 4 : 3 view.

#include "game_session.hpp"
#include "screen_session.hpp"

#include "platform/render/bitmap_files.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_object.hpp"
#include "platform/store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tavi::app {
namespace {

using test::ScreenSize;

void expectCovered(ScreenSize screen) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const Options options = test::headlessAt(screen, 1);
    GameSession session(options, std::make_shared<MemoryStore>());
    session.start();
    session.frame(1.0 / 60);

    Scene& scene = *session.engine().activeScene();
    SceneObject* overlay = scene.find("StonePuzzleBG");
    ASSERT_TRUE(overlay);
    // A magenta sheet far larger than the view, just below the overlays.
    auto magenta = std::make_shared<Bitmap>();
    magenta->width = magenta->height = 4;
    magenta->rgba.assign(4 * 4 * 4, 255);
    for (std::size_t i = 1; i < magenta->rgba.size(); i += 4) magenta->rgba[i] = 0;
    auto sheet = std::make_shared<Sprite>();
    sheet->bitmap = magenta;
    sheet->width = sheet->height = 4;
    sheet->pixelsPerUnit = 0.01f;
    auto& backdrop = scene.createObject("Backdrop");
    backdrop.setPosition(overlay->position());
    auto& renderer = backdrop.addComponent<SpriteRenderer>();
    renderer.sprite = sheet;
    renderer.sortingOrder = 59;
    overlay->setActive(true);
    session.frame(1.0 / 60);

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("close_up_cover_" + std::to_string(getpid()) + "_" +
                                        std::to_string(options.screenWidth) + ".png");
    session.screenshotNextFrame(file);
    session.frame(1.0 / 60);
    const Bitmap shot = *loadImage(file).bitmap;
    std::filesystem::remove(file);
    ASSERT_EQ(shot.width, options.screenWidth);
    int shown = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = &shot.rgba[static_cast<std::size_t>(y * shot.width + x) * 4];
            if (p[0] > 200 && p[1] < 60 && p[2] > 200) {
                if (shown++ == 0) firstX = x, firstY = y;
            }
        }
    EXPECT_EQ(shown, 0) << "first at " << firstX << ", " << firstY;
}

// One screen after another in one process: each session rasterises the
// island for its screen, and side by side they would take gigabytes.
TEST(CloseUpCoverTest, NoPixelOfWhatIsBehindShows) {
    for (const ScreenSize screen : {ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{1920, 1080},
                                    ScreenSize{1440, 720}, ScreenSize{2376, 1080}, ScreenSize{2400, 1080},
                                    ScreenSize{720, 1280}})
        expectCovered(screen);
}

} // namespace
} // namespace tavi::app
