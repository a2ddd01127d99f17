/*
 * Alternates between resting and walking, with spiderMoving as the switch. While it is false,
 * update counts frames, then picks a target and starts MoveSpider. While it is true, update does
 * nothing and the sequence moves the spider until it arrives and clears the flag.
 */
#include "story/souls/spider_controller.hpp"

#include "world/path.hpp"
#include "world/tile_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>
#include <numbers>

namespace tavi {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// A point of the disc of that radius, every point equally likely.
Vec2 insideDisc(float radius) {
    // The root evens out the density, as area grows with the square of the radius. A value of 0.25
    // at radius 20 gives 10: a quarter of the points fall within half the radius, which holds a
    // quarter of the area.
    const float r = radius * std::sqrt(Random::value());
    const float a = 2 * std::numbers::pi_v<float> * Random::value();
    return {r * std::cos(a), r * std::sin(a)};
}

} // namespace

void SpiderController::start() {
    spriteSpider = object().getComponent<SpriteRenderer>();
    anim = object().getComponent<Animator>();
}

void SpiderController::update() {
    if (spiderMoving) return;
    // A rest lasts about 11 to 20 frames.
    if (Random::range(10, 20) < frameCounter) {
        // Has to be set before the sequence starts, because MoveSpider is what clears it.
        spiderMoving = true;
        if (anim) anim->setBool("walking", true);
        frameCounter = 0;
        ChooseNewPosition();
        startSequence(MoveSpider());
    } else {
        ++frameCounter;
    }
}

void SpiderController::ChooseNewPosition() {
    const Vec3 at = object().position();
    for (int n = 0; n < kCandidates; ++n) {
        const Vec2 d = insideDisc(kReach);
        const Vec3 candidate{at.x + d.x, at.y + d.y, at.z};
        if (!TileController::IsThereATile(candidate) || candidate.y >= kNorthLimit ||
            !Path::ClearPath(at.xy(), candidate.xy(), object(), false))
            continue;
        newSpiderPosition = candidate;
        // The 90 degrees are there because the unturned picture faces down: a walk straight down
        // gives -90 + 90 = 0, one to the right 0 + 90 = 90.
        object().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kDegrees + 90});
        return;
    }
    // With all candidates refused the target is the spider's own place, so MoveSpider ends at its
    // first check and a new rest begins.
    newSpiderPosition = at;
}

Sequence SpiderController::MoveSpider() {
    for (;;) {
        const Vec3 at = object().position();
        // Each axis is compared alone, so arrival means a square around the target, not a circle.
        if (std::abs(at.x - newSpiderPosition.x) < kArrived && std::abs(at.y - newSpiderPosition.y) < kArrived) {
            if (anim) anim->setBool("walking", false);
            spiderMoving = false;
            co_return;
        }
        object().setPosition(MoveTowards(at, newSpiderPosition, kSpeed * Time::deltaTime()));
        co_await nextFrame();
    }
}

namespace {
const ComponentRegistration<SpiderController> registration{"SpiderController", [](FieldList<SpiderController>&) {}};
} // namespace

} // namespace tavi
