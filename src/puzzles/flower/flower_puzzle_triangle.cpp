/*
 * Fades a triangle's picture between its resting and lit alpha. HighlightTriangle,
 * UnHighlightTriangle and FadeTriangleFinal differ only in the ends and rate they hand to Fade.
 * They share fade_, and each stops the running fade before starting its own, so two fades never
 * write the colour in turn.
 */
#include "puzzles/flower/flower_puzzle_triangle.hpp"

#include "platform/math.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {
constexpr float kLitAlpha = 1;
constexpr float kHighlightRate = 8;  // an eighth of a second
constexpr float kFinalRate = 1;      // a second
} // namespace

void FlowerPuzzleTriangle::start() { trinagleRenderer = object().getComponent<SpriteRenderer>(); }

SpriteRenderer* FlowerPuzzleTriangle::renderer() {
    if (!trinagleRenderer) trinagleRenderer = object().getComponent<SpriteRenderer>();
    return trinagleRenderer;
}

void FlowerPuzzleTriangle::HighlightTriangle() {
    stopSequence(fade_);
    fade_ = startSequence(Fade(kRestAlpha, kLitAlpha, kHighlightRate));
}

void FlowerPuzzleTriangle::UnHighlightTriangle() {
    stopSequence(fade_);
    fade_ = startSequence(Fade(kLitAlpha, kRestAlpha, kHighlightRate));
}

// Same ends as the press highlight but eight times slower, for the glow of the solved flower.
void FlowerPuzzleTriangle::FadeTriangleFinal() {
    stopSequence(fade_);
    fade_ = startSequence(Fade(kRestAlpha, kLitAlpha, kFinalRate));
}

// White throughout; only the alpha moves, and it ends exactly at its value.
Sequence FlowerPuzzleTriangle::Fade(float from, float to, float rate) {
    SpriteRenderer* r = renderer();
    // Without a picture the fade ends at once and changes nothing.
    if (!r) co_return;
    for (float t = 0; t < 1; t += rate * Time::deltaTime()) {
        r->color = Rgba{1, 1, 1, Lerp(from, to, t)};
        co_await nextFrame();
    }
    // The loop stops short of its end value: at 60 frames a second and rate 8, t grows by about
    // 0.133, so the last step drawn is about 0.93 and this line supplies the rest.
    r->color = Rgba{1, 1, 1, to};
}

void FlowerPuzzleTriangle::validate(SceneCheck& check) const {
    const std::string& name = object().name();
    // The controller picks out triangles by these prefixes and takes the stepping direction from
    // them; with another name a press would be ignored.
    if (!name.starts_with("Up") && !name.starts_with("Down"))
        check.problem("", "a triangle's name begins with \"Up\" or \"Down\"");
    if (!object().getComponent<SpriteRenderer>() || !object().getComponent<Collider2D>())
        check.problem("", "a triangle needs its picture and a collider to be pressed");
}

namespace {
const ComponentRegistration<FlowerPuzzleTriangle> registration{"FlowerPuzzleTriangle"};
} // namespace

} // namespace tavi
