#pragma once
// Pointer input: the primary pointer (mouse or first finger) in screen
// pixels, origin at the top left, y growing downward.

#include "platform/math.hpp"

#include <deque>

namespace tavi {

struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vec2 screen;
};

// The pointer as one frame sees it.
struct PointerFrame {
    Vec2 screen;
    Vec2 previousScreen;
    bool pressed = false;   // went down during this frame
    bool held = false;      // down at the end of this frame
    bool released = false;  // went up during this frame
};

// Collects pointer events between frames and hands them out one button
// change per frame, so a press and a release that arrive together are seen
// in two frames, as a tap must be.
class PointerQueue {
public:
    void push(PointerEvent e) { events_.push_back(e); }
    // Advances to the next frame's pointer state.
    const PointerFrame& beginFrame();
    const PointerFrame& frame() const { return frame_; }
    bool empty() const { return events_.empty(); }

private:
    std::deque<PointerEvent> events_;
    PointerFrame frame_;
};

namespace Input {
Vec2 mousePosition();
bool getMouseButtonDown(int button);
bool getMouseButton(int button);
bool getMouseButtonUp(int button);
// The pointer's world point through the main camera (z 0).
Vec3 pointerWorldPoint();
// The back button went down during this frame.
bool backButtonDown();
// The key that shows what can be touched is held (Space on a desktop).
bool revealKeyHeld();
} // namespace Input

namespace Screen {
int width();
int height();
} // namespace Screen

} // namespace tavi
