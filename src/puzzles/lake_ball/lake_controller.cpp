/*
 * Swings its object sideways for ever. update starts a Sway whenever the last one has finished,
 * and Sway reverses animatingRight at its end, so the two flags carry the whole state.
 */
#include "puzzles/lake_ball/lake_controller.hpp"

#include "platform/math.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

void LakeController::update() {
    if (animationFinished) startSequence(Sway());
}

Sequence LakeController::Sway() {
    animationFinished = false;
    const Vec3 start = object().position();
    const Vec3 target{animatingRight ? start.x + kSwing : start.x - kSwing, start.y, 0};
    float elapsed = 0;
    // At rate 0.5 the blend reaches 1 after 2 s, but the swing ends as soon as the layer is within
    // 0.1 of the target. The next one starts from that place.
    while (Distance(target, object().position()) > kArrived) {
        object().setPosition(Slerp(start, target, elapsed * kRate));
        elapsed += Time::deltaTime();
        co_await nextFrame();
    }
    animationFinished = true;
    animatingRight = !animatingRight;
}

namespace {
const ComponentRegistration<LakeController> registration{"LakeController", [](FieldList<LakeController>& f) {
    f.add("animatingRight", &LakeController::animatingRight);
}};
} // namespace

} // namespace tavi
