#include "game_session.hpp"

#include "letterbox.hpp"
#include "showcase_scene.hpp"

#include "world/camera_controller.hpp"

#include "platform/application.hpp"
#include "platform/asset_paths.hpp"
#include "platform/assets.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/camera.hpp"
#include "platform/render/art_cache.hpp"
#include "platform/log.hpp"
#include "platform/render/bitmap_files.hpp"
#include "platform/render/colour_vision.hpp"
#include "platform/render/sdl_render_device.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/scene_file/scene_file.hpp"
#include "platform/sqlite_store.hpp"
#include "platform/ui/ui_renderer.hpp"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tavi::app {
namespace {

EngineConfig configFor(const Options& options, std::shared_ptr<KeyValueStore> store) {
    EngineConfig config;
    config.screenWidth = options.screenWidth;
    config.screenHeight = options.screenHeight;
    config.seed = options.seed;
    config.store = std::move(store);
    return config;
}

std::unique_ptr<RenderDevice> deviceFor(const Options& options, SDL_Window* window) {
    if (window) return std::make_unique<SdlRenderDevice>(window);
    return SdlRenderDevice::offscreen(options.screenWidth, options.screenHeight);
}

} // namespace

std::optional<std::filesystem::path> artCacheFolder(const Options& options) {
    if (const char* folder = std::getenv("TAVI_ART_CACHE")) {
        if (!*folder) return std::nullopt;
        return std::filesystem::path(folder);
    }
    if (options.headless) return std::nullopt;
    return ArtCache::userFolder();
}

int firstScene(const Options& options) {
    return options.scene ? *options.scene : kTitleScene;
}

std::shared_ptr<KeyValueStore> openStore(const Options& options) {
    if (options.store) return SqliteStore::open(*options.store);
    if (options.script || options.headless) return std::make_shared<MemoryStore>();
    char* folder = SDL_GetPrefPath("Tavi", "Tavi");
    const std::filesystem::path path =
        folder ? std::filesystem::path(folder) / "progress.db" : "progress.db";
    SDL_free(folder);
    return SqliteStore::open(path);
}

GameSession::GameSession(const Options& options, std::shared_ptr<KeyValueStore> store,
                         SDL_Window* window)
    : options_(options), engine_(configFor(options, std::move(store))),
      device_(deviceFor(options, window)) {
    engine_.setScreenSize(device_->width(), device_->height());
    Application::setHeadless(options.headless);
    Audio::setDevice(AudioDevice::open(options.headless));
    // Art is rasterised for the zoom the islands' camera takes on this
    // screen's view (4 : 3 at the narrowest), so that it is drawn one bitmap
    // pixel to one screen pixel.
    const Viewport view = Viewport::Of(device_->width(), device_->height());
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    auto sprites = std::make_unique<SpriteLibrary>(
        SpriteLibrary::screenPixelsPerUnit(view.height, static_cast<float>(CameraController::zoomFor(aspect))));
    if (const auto folder = artCacheFolder(options)) sprites->useArtCache(*folder);
    sprites->makePixelsWhenDrawn(true);
    world_.sprites = sprites.get();
    Assets::setSprites(std::move(sprites));
    ui_.install(engine_);
    // Headless runs draw only the frames they keep, which spares scripts the
    // software renderer's time; the drawing itself is the same.
    engine_.hooks().draw = [this](Scene& scene) {
        if (!options_.headless || options_.drawEveryFrame || !screenshot_.empty())
            draw(scene);
        else
            // The frame passes for the art all the same: what a screenshot
            // drew goes once it has not been drawn for as long as in play,
            // and the sizes art is drawn at are those every frame drawn makes.
            pass(scene);
    };
    SceneFiles::registerAll(engine_);
    registerShowcaseScene(engine_);
}

GameSession::~GameSession() {
    engine_.hooks() = {};
    Audio::setDevice(nullptr);
}

void GameSession::start() {
    const int first = firstScene(options_);
    if (!engine_.hasScene(first)) {
        std::string found;
        for (const auto& [index, file] : SceneFiles::sceneFiles())
            found += (found.empty() ? "" : ", ") + std::to_string(index);
        std::string roots;
        for (const auto& root : AssetPaths::roots())
            roots += (roots.empty() ? "" : ", ") + root.string();
        throw std::runtime_error(
            "no scene with build index " + std::to_string(first) +
            (found.empty() ? " (no scene files in " + roots + ")" : " (scenes: " + found + ")"));
    }
    // The engine logs why a scene (or a text file it checks) did not load; here
    // that is the run's one message. The game does not run without its first scene.
    std::string failure;
    {
        const Log::ScopedSink capture([&failure](Log::Level level, std::string_view line) {
            if (level != Log::Level::Error || !failure.empty()) return false;
            failure = line;
            return true;
        });
        engine_.enterScene(first);
    }
    if (!engine_.activeScene() || engine_.activeSceneIndex() != first)
        throw std::runtime_error(
            failure.empty() ? "cannot start: scene " + std::to_string(first) + " did not load"
                            : failure);
}

void GameSession::draw(Scene& scene) {
    world_.drawWorld(scene, *device_);
    drawLetterbox(*device_);
    UiRenderer::draw(scene, *device_, world_.sprites);
}

void GameSession::pass(Scene& scene) {
    world_.passWorld(scene, device_->width(), device_->height());
    UiRenderer::pass(scene, *world_.sprites);
}

void GameSession::frame(double seconds) {
    if (device_->width() != engine_.screenWidth() || device_->height() != engine_.screenHeight())
        engine_.setScreenSize(device_->width(), device_->height());
    const bool drawn = !options_.headless || options_.drawEveryFrame || !screenshot_.empty();
    engine_.frame(seconds);
    if (!screenshot_.empty()) {
        Bitmap shot = device_->readPixels();
        if (options_.colourVision) simulateColourVision(*colourVisionNamed(*options_.colourVision), shot);
        savePng(shot, std::exchange(screenshot_, {}));
    }
    // A run that draws only its screenshots shows them as well: the device
    // lets the textures of art no longer held go only when a frame is shown
    // (kept over a whole game they came to 107 MB).
    if (drawn) device_->present();
}

} // namespace tavi::app
