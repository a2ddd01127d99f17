#pragma once
// Runs the engine without a window at a fixed frame time, with the pointer
// driven from code. Every component test stands on it.

#include "platform/engine.hpp"

namespace tavi {

class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(EngineConfig config = {}, double frameSeconds = kFrameSeconds);

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.activeScene(); }

    void runFrames(int count = 1);
    // Runs whole frames until at least the given game time has passed.
    void runSeconds(double seconds);

    // Pointer actions in world points (through the main camera) or screen
    // pixels; each takes effect in the next frame.
    void press(Vec2 world);
    void moveTo(Vec2 world);
    void release();
    void pressScreen(Vec2 screen);
    void moveToScreen(Vec2 screen);
    // Press in one frame, release in the next.
    void tap(Vec2 world);
    Vec2 toScreen(Vec2 world) const;

private:
    Engine engine_;
    double frameSeconds_;
    Vec2 lastScreen_;
};

} // namespace tavi
