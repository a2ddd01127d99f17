#pragma once
// Turns the window's SDL events into the engine's: the primary pointer
// (mouse, or the first finger of a touch screen), the pause events, quit,
// the back button and the fullscreen toggle.

#include <cstdint>

union SDL_Event;

namespace tavi {
class Engine;
}

namespace tavi::app {

class SdlEvents {
public:
    explicit SdlEvents(Engine& engine) : engine_(engine) {}

    // Handles every waiting event; false once the window was closed.
    bool pump();
    void handle(const SDL_Event& event);

private:
    void setPaused(bool paused);
    void toggleFullscreen();

    Engine& engine_;
    bool quit_ = false;
    bool paused_ = false;
    // The finger that acts as the pointer; -1 while none is down.
    std::int64_t finger_ = -1;
};

} // namespace tavi::app
