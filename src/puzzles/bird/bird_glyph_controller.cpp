/*
 * Waits for the shared flag that a bird sets on its marks, then reveals the child glyphs once.
 * awake collects the children and makes them transparent, update watches the flag, and Reveal
 * starts one FadeTo per glyph.
 */
#include "puzzles/bird/bird_glyph_controller.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/bird/bird_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {
namespace {
constexpr Rgba kGlyph{1, 1, 1, 0};
constexpr float kFadeSeconds = 3;
constexpr double kBetweenGlyphs = 1;
} // namespace

void BirdGlyphController::awake() {
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kBirdPuzzle)) {
        // Leaves before the children are touched, so their sprites are not made transparent.
        destroy();
        return;
    }
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& glyph = object().child(i);
        birdGlyphs.push_back(&glyph);
        if (auto* sprite = glyph.getComponent<SpriteRenderer>()) sprite->color = kGlyph;
    }
}

void BirdGlyphController::update() {
    // destroyed() covers an update that still arrives after awake has asked for removal.
    if (destroyed() || !BirdController::birdInFinalPos || glyphsRevealed) return;
    glyphsRevealed = true;
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBirdGlyphs);
    startSequence(Reveal());
    if (auto* sound = object().getComponent<AudioSource>()) sound->play();
}

Sequence BirdGlyphController::Reveal() {
    for (SceneObject* glyph : birdGlyphs) {
        // The fade is started, not awaited, so fades overlap: glyphs begin one second apart and
        // take three seconds each, and five of them are done after about seven. A child without a
        // sprite still uses up its second.
        startSequence(FadeTo(1, kFadeSeconds, *glyph));
        co_await seconds(kBetweenGlyphs);
    }
}

Sequence BirdGlyphController::FadeTo(float aValue, float aTime, SceneObject& obj) {
    auto* sprite = obj.getComponent<SpriteRenderer>();
    if (!sprite) co_return;
    const float a0 = sprite->color.a;
    for (float t = 0; t < 1; t += Time::deltaTime() / aTime) {
        // The colour is rebuilt from kGlyph, so the sprite turns white whatever tint it had.
        sprite->color = kGlyph.withAlpha(Lerp(a0, aValue, t));
        co_await nextFrame();
    }
    sprite->color = kGlyph.withAlpha(aValue);
}

namespace {
const ComponentRegistration<BirdGlyphController> registration{"BirdGlyphController"};
} // namespace

} // namespace tavi
