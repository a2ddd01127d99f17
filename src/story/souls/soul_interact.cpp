/*
 * Gates the taps and plays the release that the soul-keeping creatures share. A derived class
 * calls StartRelease after setting finalSequenceTriggered, which shuts off taps, highlight and the
 * lateUpdate step. From then on ReleaseRoutine alone is left to free Tavi, at its end.
 * ShowReleased puts up the same final picture without the sequence.
 */
#include "story/souls/soul_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pickable_object_interact.hpp"
#include "progress/game_progress_record.hpp"
#include "story/canvas_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi {
namespace {

void setSoulAlpha(SceneObject& soul, float alpha) {
    if (auto* sprite = soul.getComponent<SpriteRenderer>()) sprite->color = Rgba{1, 1, 1, alpha};
}

} // namespace

bool SoulInteract::SoulStillThere(const SceneObject* soul) {
    // A soul without a pick-up counts as still there, since nothing could have recorded it as
    // taken.
    if (!soul || soul->destroyPendingInHierarchy()) return false;
    const auto* pickUp = soul->getComponentInChildren<PickableObjectInteract>();
    return !pickUp || !GameProgressRecord::PuzzleCompleted(pickUp->puzzleName);
}

std::vector<std::string> SoulInteract::Lines(const std::vector<std::string>& texts, std::size_t first,
                                             std::size_t count) {
    // This also guards the subtraction below, which is unsigned and would wrap. With 4 texts,
    // first 0 and count 5 give all 4, while first 5 gives none.
    if (first >= texts.size()) return {};
    const auto begin = texts.begin() + static_cast<std::ptrdiff_t>(first);
    return {begin, begin + static_cast<std::ptrdiff_t>(std::min(count, texts.size() - first))};
}

bool SoulInteract::tapAccepted() const {
    return !finalSequenceTriggered && Interact::tapAccepted() && interactSprite->color.a > kTappableAlpha;
}

void SoulInteract::showHighlight() {
    if (!finalSequenceTriggered) fadeWithDistance();
}

void SoulInteract::lateUpdate() {
    if (finalSequenceTriggered || !CanvasController::slidesCompleted) return;
    // Clearing the flag makes each finished talk free Tavi once instead of on every frame.
    CanvasController::slidesCompleted = false;
    InteractionController::SetTaviInteractingFalse();
}

void SoulInteract::retireHighlight() {
    // A fade under way would bring it back.
    stopAllSequences();
    animationFinished = true;
    if (interactCollider) interactCollider->setEnabled(false);
    if (interactSprite) interactSprite->color = Rgba{1, 1, 1, 0};
}

void SoulInteract::ShowReleased(SceneObject* soul, SceneObject* skull) {
    if (skull) skull->setActive(true);
    if (SoulStillThere(soul)) {
        soul->setActive(true);
        setSoulAlpha(*soul, 1);
    }
}

void SoulInteract::StartRelease(Ref<SceneObject> soul, Ref<SceneObject> skull, TapObjectEnd end) {
    startSequence(ReleaseRoutine(std::move(soul), std::move(skull), end));
}

// The refs are taken by value so that they live in the coroutine across its waits. Each is asked
// again after a wait, because the object may have gone in the meantime.
Sequence SoulInteract::ReleaseRoutine(Ref<SceneObject> soul, Ref<SceneObject> skull, TapObjectEnd end) {
    // The soul glimmers as the scene tints it, then comes out in full.
    if (SceneObject* s = soul.get()) {
        s->setActive(true);
        if (auto* chime = s->getComponent<AudioSource>()) chime->play();
    }
    co_await seconds(kSoulAloneSeconds);
    if (SceneObject* s = skull.get()) s->setActive(true);
    co_await seconds(kSkullAloneSeconds);
    // The alpha is the time passed, so the fade takes about one second. Frames of 0.25 s show 0,
    // 0.25, 0.5 and 0.75; the loop ends before it sets 1, which the line after it does.
    for (float a = 0; a < 1; a += Time::deltaTime()) {
        if (SceneObject* s = soul.get()) setSoulAlpha(*s, a);
        co_await nextFrame();
    }
    if (SceneObject* s = soul.get()) setSoulAlpha(*s, 1);
    if (end == TapObjectEnd::Destroy)
        object().destroy();
    else
        object().setActive(false);
    // No wait separates this from the removal above, so Tavi is freed in the same step in which
    // the tap object goes.
    InteractionController::SetTaviInteractingFalse();
}

} // namespace tavi
