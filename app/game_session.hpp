#pragma once
// One run of the game: the engine with its scenes, the device it draws on,
// the UI events and the sound device. A script's restart makes a new session
// over the same store.

#include "command_line.hpp"

#include "platform/engine.hpp"
#include "platform/render/render_device.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/ui/ui_events.hpp"

#include <filesystem>
#include <memory>
#include <optional>

struct SDL_Window;

namespace tavi::app {

class GameSession {
public:
    // A window when given one, otherwise an offscreen frame of the options' size.
    GameSession(const Options& options, std::shared_ptr<KeyValueStore> store, SDL_Window* window = nullptr);
    ~GameSession();

    Engine& engine() { return engine_; }
    RenderDevice& device() { return *device_; }

    // Enters the run's first scene (firstScene); throws when there is none or it does not load.
    void start();
    // One frame, drawn and shown.
    void frame(double seconds);
    // Writes the next frame drawn as PNG.
    void screenshotNextFrame(std::filesystem::path file) { screenshot_ = std::move(file); }

private:
    void draw(Scene& scene);
    // A frame not drawn, as the art library counts it.
    void pass(Scene& scene);

    const Options options_;
    Engine engine_;
    std::unique_ptr<RenderDevice> device_;
    WorldRenderer world_;
    UiEvents ui_;
    std::filesystem::path screenshot_;
};

inline constexpr int kTitleScene = 0;

// The scene a run starts in: the one asked for, else the title menu.
int firstScene(const Options& options);

// Where rasterised art is kept between runs: the folder in TAVI_ART_CACHE
// (none when it is set but empty); else none for a headless run (tests and
// scripts never touch the player's cache); else the user's cache folder.
std::optional<std::filesystem::path> artCacheFolder(const Options& options);

// The store of a run: the file asked for; else a fresh one in memory for a
// script or any headless run (never the player's progress); else the one in
// the user data folder.
std::shared_ptr<KeyValueStore> openStore(const Options& options);

} // namespace tavi::app
