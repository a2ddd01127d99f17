/*
 * Drives an open portal's looks and sound with sequences. start() reads the clip length and volume
 * from the first source; then either start() itself or a later showPortal() lights the animator
 * and starts the hum, which depends on those values. Each source runs its own cycle of playing,
 * fading and restarting, the second offset by half a clip. update() only looks after the caption,
 * comparing Tavi's nearness with that of the frame before.
 */
#include "scenes/portal_controller.hpp"

#include "progress/game_progress_record.hpp"
#include "scenes/portal_interact.hpp"
#include "settings/captions.hpp"
#include "story/menu_rows.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr const char* kActivatedFlag = "portalActivated";
} // namespace

void PortalController::start() {
    portalSources = object().getComponents<AudioSource>();
    // Measured before the early return below, because a portal that is still closed needs the
    // length and volume later, when showPortal() starts the hum.
    if (!portalSources.empty()) {
        const AudioClipRef& clip = portalSources[0]->clip();
        portalAudioLength = clip ? clip->length() : 0;
        origVolume = portalSources[0]->volume();
    }
    if (!GameProgressRecord::PuzzleCompleted(puzzleToCompleteName) && !PuzzleNotNeeded) return;
    // On this path no caller of showPortal() sets portalActivated, so it is set here.
    if (object().childCount() > 0)
        if (auto* interact = object().child(0).getComponent<PortalInteract>()) interact->portalActivated = true;
    setAnimatorActive();
    startAmbientLoop();
}

void PortalController::showPortal() {
    setAnimatorActive();
    startAmbientLoop();
    startSequence(FadeIn());
}

void PortalController::update() {
    if (!humming_) return;
    const bool near = taviNear();
    // Captions on the frame she comes into range, not while she stays; walking away and back
    // captions again.
    if (near && !taviWasNear_) captionHum();
    taviWasNear_ = near;
}

// Near enough for the portal's glow to show.
bool PortalController::taviNear() const {
    const auto* interact = object().childCount() > 0 ? object().child(0).getComponent<PortalInteract>() : nullptr;
    return interact &&
           Distance(TaviController::TavisPosition, object().position()) < static_cast<float>(interact->displayDistance);
}

void PortalController::captionHum() { Captions::show("♫ " + Captions::row(MenuRows::kCaptionPortal), &object()); }

void PortalController::setAnimatorActive() {
    if (auto* animator = object().getComponent<Animator>()) animator->setBool(kActivatedFlag, true);
}

// A portal without two sources, or with a clip too short to fade round its
// restart, stays silent rather than stutter.
void PortalController::startAmbientLoop() {
    // With kLoopFadeSeconds at 0.5 a clip must be longer than 1.5 s. That keeps both waits
    // positive: length - 1 in LoopSource() and length / 2 - 0.5 in StartSecondSource().
    if (portalSources.size() < 2 || portalAudioLength <= 2 * kLoopFadeSeconds + 0.5f) return;
    portalSources[0]->play();
    humming_ = true;
    // Starts from the present state, so update() does not repeat the caption below when Tavi
    // already stands near.
    taviWasNear_ = taviNear();
    captionHum();
    startSequence(LoopSource(portalSources[0]));
    startSequence(StartSecondSource());
}

Sequence PortalController::StartSecondSource() {
    // For an 8 s clip the second source starts at 3.5 s and is at full volume at 4 s. The first
    // dips from 7 to 8 s and the second from 11 to 12 s, so the dips never meet.
    co_await seconds(portalAudioLength * 0.5f - kLoopFadeSeconds);
    AudioSource* second = portalSources[1];
    second->setVolume(0);
    second->play();
    co_await FadeVolume(second, 0, origVolume);
    co_await LoopSource(second);
}

// One round lasts about a clip's length: the wait of length - 1 s plus two fades of half a second.
// The source must be playing at origVolume on entry. The loop has no end of its own;
// PortalInteract::Leave() ends it through stopAllSequences().
Sequence PortalController::LoopSource(AudioSource* source) {
    for (;;) {
        co_await seconds(portalAudioLength - 2 * kLoopFadeSeconds);
        co_await FadeVolume(source, origVolume, 0);
        // Restarted at volume 0, so the seam of the clip is not heard.
        source->stop();
        source->play();
        co_await FadeVolume(source, 0, origVolume);
    }
}

Sequence PortalController::FadeVolume(AudioSource* source, float from, float to) {
    for (float t = 0; t < 1; t += Time::deltaTime() / kLoopFadeSeconds) {
        source->setVolume(from + (to - from) * t);
        co_await nextFrame();
    }
    // The loop leaves before t = 1 is applied, so the end value is set exactly; LoopSource()
    // relies on it for a silent restart.
    source->setVolume(to);
}

Sequence PortalController::FadeIn() {
    auto* sprite = object().getComponent<SpriteRenderer>();
    if (!sprite) co_return;
    for (float t = 0; t < 1; t += Time::deltaTime() / kShowSeconds) {
        // Writes white with a rising alpha from 0, replacing whatever colour the sprite had.
        sprite->color = Rgba{1, 1, 1, t};
        co_await nextFrame();
    }
    sprite->color = Rgba{1, 1, 1, 1};
}

void PortalController::validate(SceneCheck& check) const {
    if (object().childCount() == 0 || !object().child(0).getComponent<PortalInteract>())
        check.problem("", "a portal's first child carries its PortalInteract");
    if (object().getComponents<AudioSource>().size() < 2) check.problem("", "a portal hums on two audio sources");
}

namespace {
const ComponentRegistration<PortalController> registration{"PortalController", [](FieldList<PortalController>& f) {
    f.add("puzzleToCompleteName", &PortalController::puzzleToCompleteName)
        .add("PuzzleNotNeeded", &PortalController::PuzzleNotNeeded);
}};
} // namespace

} // namespace tavi
