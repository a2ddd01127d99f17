/*
 * Drives an owned engine by hand: the press, move and release calls only queue events, which take
 * effect when runFrames or runSeconds runs a frame.
 */
#include "platform/headless_driver.hpp"

#include "platform/camera.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {

HeadlessDriver::HeadlessDriver(EngineConfig config, double frameSeconds)
    : engine_(std::move(config)), frameSeconds_(frameSeconds) {}

void HeadlessDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i) engine_.frame(frameSeconds_);
}

void HeadlessDriver::runSeconds(double seconds) {
    // The margin absorbs rounding in the summed time, so 0.1 s at 1/60 s takes 6 frames and not 7.
    // Game time must advance for the loop to end, so timeScale has to be above 0.
    const double end = Time::state().time + seconds - 1e-9;
    while (Time::state().time < end) engine_.frame(frameSeconds_);
}

Vec2 HeadlessDriver::toScreen(Vec2 world) const {
    const Camera* camera = Camera::main();
    // Without a camera the world point is used as pixels unchanged.
    return camera ? camera->worldToScreenPoint(Vec3{world}) : world;
}

void HeadlessDriver::pressScreen(Vec2 screen) {
    lastScreen_ = screen;
    engine_.pointer().push({PointerEvent::Kind::Press, screen});
}

void HeadlessDriver::moveToScreen(Vec2 screen) {
    lastScreen_ = screen;
    engine_.pointer().push({PointerEvent::Kind::Move, screen});
}

void HeadlessDriver::press(Vec2 world) { pressScreen(toScreen(world)); }
void HeadlessDriver::moveTo(Vec2 world) { moveToScreen(toScreen(world)); }
// A release carries a position too, so the last one is repeated to keep the pointer from jumping.
void HeadlessDriver::release() { engine_.pointer().push({PointerEvent::Kind::Release, lastScreen_}); }

void HeadlessDriver::tap(Vec2 world) {
    press(world);
    runFrames(1);
    release();
    runFrames(1);
}

} // namespace tavi
