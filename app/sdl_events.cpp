/*
 * Drains SDL's queue on each pump() and passes every event to handle(), which turns it into calls
 * on the engine or entries in its pointer queue. Mouse and touch feed that same queue, so a press
 * looks alike from either. State carries over between events in quit_, paused_ and finger_, so one
 * object has to see the events in the order they came.
 */
#include "sdl_events.hpp"

#include "platform/application.hpp"
#include "platform/engine.hpp"

#include <SDL.h>

namespace tavi::app {

bool SdlEvents::pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    return !quit_;
}

void SdlEvents::setPaused(bool paused) {
    // Minimizing can bring both FOCUS_LOST and MINIMIZED; the guard passes on only the first, so
    // the engine hears changes, not repeats.
    if (paused_ == paused) return;
    paused_ = paused;
    engine_.applicationPause(paused);
}

// Through the application, so the settings page shows what the window does.
void SdlEvents::toggleFullscreen() {
    Application::setFullscreen(!Application::fullscreen());
}

void SdlEvents::handle(const SDL_Event& event) {
    auto& pointer = engine_.pointer();
    // Touch is read directly; the mouse events SDL makes from it would double it.
    const bool fromTouch = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                            event.type == SDL_MOUSEMOTION) &&
                           event.button.which == SDL_TOUCH_MOUSEID;
    // Motion events can be tested through event.button too, because SDL's motion and button
    // structs both keep `which` in the same place.
    if (fromTouch) return;
    // SDL gives finger positions as fractions of the window: x 0.25 on a 1280-wide screen becomes
    // 320.
    auto fingerPoint = [this](float x, float y) {
        return Vec2{x * static_cast<float>(engine_.screenWidth()), y * static_cast<float>(engine_.screenHeight())};
    };

    switch (event.type) {
    case SDL_QUIT:
        engine_.applicationQuit();
        // pump() still handles the rest of the queue before it returns false, and nothing resets
        // the flag.
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
    case SDL_KEYDOWN:
        // A held key sends repeated KEYDOWNs; without this, holding F11 would keep flipping the
        // window mode.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) engine_.pressBack();
        if (event.key.keysym.sym == SDLK_F11) toggleFullscreen();
        if (event.key.keysym.sym == SDLK_SPACE) engine_.setRevealKeyHeld(true);
        break;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_SPACE) engine_.setRevealKeyHeld(false);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer.push({PointerEvent::Kind::Press, {float(event.button.x), float(event.button.y)}});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer.push({PointerEvent::Kind::Release, {float(event.button.x), float(event.button.y)}});
        break;
    case SDL_MOUSEMOTION:
        pointer.push({PointerEvent::Kind::Move, {float(event.motion.x), float(event.motion.y)}});
        break;
    case SDL_FINGERDOWN:
        if (finger_ >= 0) break;  // only the first finger points
        finger_ = event.tfinger.fingerId;
        pointer.push({PointerEvent::Kind::Press, fingerPoint(event.tfinger.x, event.tfinger.y)});
        break;
    case SDL_FINGERMOTION:
        if (event.tfinger.fingerId == finger_)
            pointer.push({PointerEvent::Kind::Move, fingerPoint(event.tfinger.x, event.tfinger.y)});
        break;
    case SDL_FINGERUP:
        if (event.tfinger.fingerId != finger_) break;
        // Frees the pointer for the next FINGERDOWN. A second finger already resting on the screen
        // does not take over, since its id never matches -1.
        finger_ = -1;
        pointer.push({PointerEvent::Kind::Release, fingerPoint(event.tfinger.x, event.tfinger.y)});
        break;
    default: break;
    }
}

} // namespace tavi::app
