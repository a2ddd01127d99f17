/*
 * Plays one note of the organ and shows it by the pipe's brightness. A tap reaches PipePressed(),
 * which reads lit() and starts FadeTo() in one direction or the other; FadeTo() moves colour and
 * volume together and records in OrganPuzzleController which note the current row now sounds. The
 * class-wide blockClicks is raised for the length of a fade, so that the organ refuses further
 * taps until it is over.
 */
#include "puzzles/organ/organ_pipe.hpp"

#include "puzzles/organ/organ_puzzle_controller.hpp"
#include "settings/captions.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {
// Halfway between the unlit alpha 0.8 and the lit 1: a pipe fading in counts as lit from just past
// the middle of its fade.
constexpr float kLitAlpha = 0.9f;
constexpr float kFadeRate = 4;

// "organ_D2s" reads "D♯2", as the record's sleeve and the journal write it.
std::string noteName(const AudioSource& note) {
    std::string name = note.clip() ? note.clip()->name() : "";
    if (name.rfind("organ_", 0) == 0) name.erase(0, 6);
    if (name.size() == 3 && name[2] == 's') name = name.substr(0, 1) + "♯" + name.substr(1, 1);
    return name;
}
} // namespace

void OrganPipe::awake() {
    pipeRenderer = object().getComponent<SpriteRenderer>();
    organNote = object().getComponent<AudioSource>();
}

void OrganPipe::start() {
    blockClicks = false;
    if (pipeRenderer) pipeRenderer->color = kUnlit;
}

bool OrganPipe::lit() const { return pipeRenderer && pipeRenderer->color.a > kLitAlpha; }

void OrganPipe::PipePressed() {
    if (transitioning || !pipeRenderer || !organNote) return;
    if (lit()) {
        startSequence(FadeTo(1, 0.6f, 1, 0, 1, 0.8f, true));
        return;
    }
    // A pipe put out keeps its note running at volume zero, so the stop() is needed to bring the
    // note in from its beginning.
    organNote->stop();
    organNote->play();
    Captions::show("♪ " + noteName(*organNote), &object());
    startSequence(FadeTo(0.6f, 1, 0, 1, 0.8f, 1, false));
}

Sequence OrganPipe::FadeTo(float fadeFrom, float fadeTo, float volumeFadeFrom, float volumeFadeTo,
                           float fadeFromAlpha, float fadeToAlpha, bool organStopping) {
    blockClicks = true;
    transitioning = true;
    fadeEnd_ = {fadeTo, fadeTo, fadeTo, fadeToAlpha};
    volumeEnd_ = volumeFadeTo;
    // The entry is picked by the row on screen as the fade starts. When one tap swaps two pipes,
    // the one going out clears the entry first and the one coming in then writes its note, so the
    // order in which the two fades are started matters.
    auto& active = OrganPuzzleController::activePipes.get()[static_cast<std::size_t>(
        OrganPuzzleController::currSubPuzzle.get())];
    pipeActive = !organStopping;
    active = organStopping ? nullptr : organNote;
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        organNote->setVolume(Lerp(volumeFadeFrom, volumeFadeTo, t));
        const float b = Lerp(fadeFrom, fadeTo, t);
        pipeRenderer->color = {b, b, b, Lerp(fadeFromAlpha, fadeToAlpha, t)};
        co_await nextFrame();
    }
    organNote->setVolume(volumeFadeTo);
    transitioning = false;
    blockClicks = false;
}

// Closing the organ stops a fade in its middle; the pipe ends where the fade
// was going, and the organ is not left refusing taps.
void OrganPipe::onDisable() {
    if (!transitioning) return;
    pipeRenderer->color = fadeEnd_;
    organNote->setVolume(volumeEnd_);
    transitioning = false;
    blockClicks = false;
}

namespace {
const ComponentRegistration<OrganPipe> registration{"OrganPipe", [](FieldList<OrganPipe>& f) {
    f.add("transitioning", &OrganPipe::transitioning).add("pipeActive", &OrganPipe::pipeActive);
}};
} // namespace

} // namespace tavi
