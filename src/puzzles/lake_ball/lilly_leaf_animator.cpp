/*
 * Makes the lily leaves appear, either at once from the saved record or as a show started by
 * AnimateLeaves. The melody and the growth run as two independent sequences, so a missing clip
 * does not hold back the leaves.
 */
#include "puzzles/lake_ball/lilly_leaf_animator.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

void LillyLeafAnimator::start() {
    melodySource = object().getComponent<AudioSource>();
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle)) return;
    for (const Ref<SceneObject>& leaf : lillyLeaves)
        if (leaf) leaf->setLocalScale({1, 1, 1});
}

void LillyLeafAnimator::AnimateLeaves() {
    startSequence(PlayMelody());
    startSequence(GrowLeaves());
}

Sequence LillyLeafAnimator::PlayMelody() {
    if (!melodySource || !melodySource->clip()) co_return;
    melodySource->play();
    // The fade has to end with the clip: a clip of 5 s plays for 4 s at its own volume, then fades
    // during the last one.
    co_await seconds(melodySource->clip()->length() - kMelodyFade);
    const float from = melodySource->volume();
    for (float t = 0; t < 1; t += Time::deltaTime() / kMelodyFade) {
        melodySource->setVolume(Lerp(from, 0.0f, t));
        co_await nextFrame();
    }
    melodySource->setVolume(0);
}

Sequence LillyLeafAnimator::GrowLeaves() {
    for (const Ref<SceneObject>& leaf : lillyLeaves) {
        // Grow is started, not awaited; the pause alone sets the rhythm, so the third leaf starts
        // 2 s after the first. The list must not change meanwhile, as the loop holds its place in
        // it across the waits.
        startSequence(Grow(leaf));
        co_await seconds(kBetweenLeaves);
    }
}

Sequence LillyLeafAnimator::Grow(Ref<SceneObject> leaf) {
    for (float t = 0; t < kGrowSeconds; t += Time::deltaTime()) {
        if (!leaf) co_return;
        // The time itself serves as the scale, which fits only while kGrowSeconds is 1. The last
        // step after the loop sets exactly 1.
        leaf->setLocalScale({t, t, t});
        co_await nextFrame();
    }
    if (leaf) leaf->setLocalScale({1, 1, 1});
}

void LillyLeafAnimator::validate(SceneCheck& check) const {
    if (lillyLeaves.empty()) check.problem("lillyLeaves", "names no leaves");
    for (std::size_t i = 0; i < lillyLeaves.size(); ++i)
        if (!lillyLeaves[i]) check.problem("lillyLeaves[" + std::to_string(i) + "]", "names no leaf");
}

namespace {
const ComponentRegistration<LillyLeafAnimator> registration{"LillyLeafAnimator", [](FieldList<LillyLeafAnimator>& f) {
    f.add("lillyLeaves", &LillyLeafAnimator::lillyLeaves);
}};
} // namespace

} // namespace tavi
