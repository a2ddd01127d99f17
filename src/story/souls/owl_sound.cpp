/*
 * Counts fixed steps up to a random limit, plays the hoot and draws a new limit, until the saved
 * release of the owl makes the component destroy itself.
 */
#include "story/souls/owl_sound.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/random.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

// Callers must return at once on true, since the component has then been destroyed.
bool OwlSound::retired() {
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kOwlFinalized)) return false;
    destroy();
    return true;
}

void OwlSound::start() {
    if (retired()) return;
    soundTime = Random::range(kLeastSteps, kStepsBelow);
}

void OwlSound::fixedUpdate() {
    if (destroyed() || retired()) return;
    // The count is raised before it is compared, so a soundTime of 800 lets 800 steps pass and
    // hoots on step 801.
    if (++frameCount <= soundTime) return;
    frameCount = 0;
    soundTime = Random::range(kLeastSteps, kStepsBelow);
    if (AudioSource* hoot = owlSound.get()) hoot->play();
}

namespace {
const ComponentRegistration<OwlSound> registration{"OwlSound", [](FieldList<OwlSound>& f) {
    f.add("owlSound", &OwlSound::owlSound)
        .add("frameCount", &OwlSound::frameCount)
        .add("soundTime", &OwlSound::soundTime);
}};
} // namespace

} // namespace tavi
