/*
 * Keeps the game's requests to the platform in one process-wide State and passes some of them on
 * to SDL. Quitting and the frame rate are just stored for a main loop to poll, while a fullscreen
 * change is stored and then forwarded to a handler. Nothing here takes a lock.
 */
#include "platform/application.hpp"

#include "platform/log.hpp"

#include <SDL.h>

#include <cctype>
#include <optional>

namespace tavi::Application {
namespace {
struct State {
    std::optional<std::string> language;
    std::string lastUrl;
    bool quit = false;
    bool headless = false;
    int frameRate = 60;
    bool fullscreen = false;
    std::function<void(bool)> fullscreenHandler;
};
State& state() {
    static State s;
    return s;
}
} // namespace

std::string systemLanguage() {
    // An override is returned exactly as given, without the lower-casing below.
    if (state().language) return *state().language;
    std::string code = "en";
    // SDL returns one allocation, so a single free releases it. Without a usable locale the code
    // stays "en".
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    // tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

void setSystemLanguage(std::string code) { state().language = std::move(code); }

void openUrl(const std::string& url) {
    state().lastUrl = url;
    if (state().headless) {
        Log::info("open url: " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::warning("could not open " + url + ": " + SDL_GetError());
}

const std::string& lastOpenedUrl() { return state().lastUrl; }

void quit() { state().quit = true; }
bool quitRequested() { return state().quit; }

void setTargetFrameRate(int framesPerSecond) { state().frameRate = framesPerSecond; }
int targetFrameRate() { return state().frameRate; }

void setFullscreen(bool on) {
    // Stored before the handler runs, the new value makes a handler's own call to
    // setFullscreen(on) return here instead of recursing.
    if (state().fullscreen == on) return;
    state().fullscreen = on;
    if (state().fullscreenHandler) state().fullscreenHandler(on);
}

bool fullscreen() { return state().fullscreen; }

void setFullscreenHandler(std::function<void(bool)> handler) { state().fullscreenHandler = std::move(handler); }

void setHeadless(bool headless) { state().headless = headless; }

} // namespace tavi::Application
