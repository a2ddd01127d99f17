/*
 * Turns queued pointer events into one state per frame and serves it, with the keys and screen
 * size, from the current engine. The engine calls beginFrame early in its frame, and the Input
 * functions then read that same state until the next call. Without an engine they return defaults.
 */
#include "platform/input.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"

namespace tavi {

const PointerFrame& PointerQueue::beginFrame() {
    frame_.previousScreen = frame_.screen;
    frame_.pressed = false;
    frame_.released = false;
    // Moves are taken until the first button change; a second change waits
    // for the next frame.
    while (!events_.empty()) {
        const PointerEvent e = events_.front();
        const bool change = e.kind != PointerEvent::Kind::Move;
        // For Press, Move, Release the first frame takes the press and the move and leaves the
        // release queued for the second.
        if (change && (frame_.pressed || frame_.released)) break;
        events_.pop_front();
        frame_.screen = e.screen;
        // A press while held or a release while up changes no button state, but its position still
        // counts.
        if (e.kind == PointerEvent::Kind::Press && !frame_.held) {
            frame_.pressed = true;
            frame_.held = true;
        } else if (e.kind == PointerEvent::Kind::Release && frame_.held) {
            frame_.released = true;
            frame_.held = false;
        }
    }
    return frame_;
}

namespace {
const PointerFrame& pointer() {
    static const PointerFrame none;
    return Engine::exists() ? Engine::current().pointer().frame() : none;
}
} // namespace

namespace Input {
Vec2 mousePosition() { return pointer().screen; }
bool getMouseButtonDown(int button) { return button == 0 && pointer().pressed; }
bool getMouseButton(int button) { return button == 0 && pointer().held; }
bool getMouseButtonUp(int button) { return button == 0 && pointer().released; }
Vec3 pointerWorldPoint() {
    const Camera* camera = Camera::main();
    return camera ? camera->screenToWorldPoint(pointer().screen) : Vec3{};
}
bool backButtonDown() { return Engine::exists() && Engine::current().backPressedThisFrame(); }
bool revealKeyHeld() { return Engine::exists() && Engine::current().revealKeyHeld(); }
} // namespace Input

namespace Screen {
// 1280 x 720 matches the defaults of EngineConfig.
int width() { return Engine::exists() ? Engine::current().screenWidth() : 1280; }
int height() { return Engine::exists() ? Engine::current().screenHeight() : 720; }
} // namespace Screen

} // namespace tavi
