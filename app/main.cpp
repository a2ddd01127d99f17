// tavi: the game's entry point.

#include "command_line.hpp"
#include "game_session.hpp"
#include "script_session.hpp"
#include "sdl_events.hpp"

#include "settings/settings.hpp"

#include "platform/application.hpp"
#include "platform/asset_paths.hpp"
#include "platform/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_file.hpp"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace {

using namespace tavi;
using namespace tavi::app;

// What the options change for the whole process: content roots, the language.
void applyToProcess(const Options& options) {
    // Starts from the roots already set and replaces the whole list at the end, so a missing
    // folder throws before the roots, the language or the captions have changed.
    std::vector<std::filesystem::path> roots = AssetPaths::roots();
    for (const std::string& dir : options.contentRoots) {
        if (!std::filesystem::is_directory(dir)) throw std::runtime_error("--content: no folder '" + dir + "'");
        // Made absolute so that the root does not depend on the working directory later on.
        roots.push_back(std::filesystem::absolute(dir));
    }
    std::string listed;
    for (const auto& root : roots) listed += " " + root.string();
    Log::info("content:" + listed);
    AssetPaths::setRoots(std::move(roots));
    if (options.systemLanguage) Application::setSystemLanguage(*options.systemLanguage);
    if (options.captions) Settings::forceCaptions(true);
}

// Loads one scene file without a GameSession, so no window, render device or progress file is
// opened. The result is the exit code of the process.
int dumpScene(int buildIndex) {
    const auto files = SceneFiles::sceneFiles();
    const auto file = files.find(buildIndex);
    if (file == files.end()) {
        std::fprintf(stderr, "tavi: no scene file with build index %d\n", buildIndex);
        return 1;
    }
    // Components may ask for the engine while they are made.
    Engine engine;
    // Declared after the engine and so destroyed before it, while the engine its components may
    // have asked for still exists.
    Scene scene(buildIndex);
    SceneFiles::load(file->second, scene);
    std::fputs(SceneFiles::dump(scene).c_str(), stdout);
    return 0;
}

// Plays frames of a fixed length, not of measured time, so game time does not depend on how fast
// the machine is. With a script, playScript takes over the whole run and the frame count is not
// used here.
int runHeadless(const Options& options) {
    if (options.script) return playScript(options);
    if (options.screenshot) {
        const std::filesystem::path file{*options.screenshot};
        // A bare name such as "a.png" has no parent path and needs no folder made.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    }
    GameSession session(options, openStore(options));
    session.start();
    for (int i = 0; i < options.frames && !Application::quitRequested(); ++i) {
        // Has to come before frame(), which writes the picture after the engine's frame and then
        // clears the name. With 60 frames this is the pass with i at 59.
        if (options.screenshot && i == options.frames - 1) session.screenshotNextFrame(*options.screenshot);
        session.frame(HeadlessDriver::kFrameSeconds);
    }
    session.engine().applicationQuit();
    return 0;
}

int runWindowed(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tavi: no display to open a window on (%s); use --headless\n", SDL_GetError());
        return 1;
    }
    // SDL_Init can succeed with a driver that shows nothing, and the game would then run unseen,
    // so these two are turned down like a failed start. The name can be null, which a string_view
    // must not be made from.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        std::fprintf(stderr, "tavi: no display to open a window on; use --headless\n");
        SDL_Quit();
        return 1;
    }
    // With this hint at "0" SDL makes no mouse events out of touches, so one tap does not arrive
    // both as a finger and as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Tavi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.screenWidth, options.screenHeight, flags);
    if (!window) {
        std::fprintf(stderr, "tavi: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Application::setFullscreen(options.fullscreen);
    // The handler keeps the bare window pointer, which is why it is taken out again below before
    // the window is destroyed.
    Application::setFullscreenHandler(
        [window](bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); });
    {
        // The block around the session ends it, and with it the device that draws on the window,
        // before SDL_DestroyWindow. events is given the session's engine, so it is declared second
        // and goes first.
        GameSession session(options, openStore(options), window);
        SdlEvents events(session.engine());
        session.start();
        // Read after start(), so the time spent loading the first scene does not count as part of
        // the first frame.
        Uint64 last = SDL_GetPerformanceCounter();
        bool first = true;
        while (events.pump() && !Application::quitRequested()) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            if (options.screenshot && first) session.screenshotNextFrame(*options.screenshot);
            first = false;
            session.frame(seconds);
            // Without vsync, hold the target frame rate.
            const double target = 1.0 / Application::targetFrameRate();
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            // The rest is cut to whole milliseconds: at 60 frames a second, a frame that took 5 ms
            // has 11.67 ms left and waits 11. When showing the frame already took the whole time,
            // there is no wait.
            if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
        }
        if (Application::quitRequested()) session.engine().applicationQuit();
    }
    Application::setFullscreenHandler({});
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

// Returns 2 for arguments that do not parse and 1 when an exception ends the run; otherwise the
// chosen branch gives the code.
int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Bitmaps and textures are large and come and go with scenes: mapped on
    // their own, their pages go back to the system when they are freed.
    // Left to itself the allocator raises this bound as large blocks are
    // freed and keeps their pages in the heap (about 10 MB more at the peak
    // of a tour of the islands).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    auto parsed = parseCommandLine({argv + 1, argv + argc});
    if (auto* message = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "tavi: %s\n%s", message->c_str(), usage().c_str());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    // Answered before applyToProcess, so a missing content folder cannot get in the way. With both
    // options given, the help is printed.
    if (options.help || options.version) {
        std::fputs((options.help ? usage() : versionLine()).c_str(), stdout);
        return 0;
    }
    // Set before applyToProcess, whose info line lists the content roots.
    if (options.verbose) Log::setStderrLevel(Log::Level::Info);
    try {
        applyToProcess(options);
        if (options.dumpScene) return dumpScene(*options.dumpScene);
        if (options.listComponents) {
            std::fputs(ComponentTypes::listing().c_str(), stdout);
            return 0;
        }
        return options.headless ? runHeadless(options) : runWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavi: %s\n", e.what());
        return 1;
    }
}
