#include "interaction/interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "world/tavi_controller.hpp"

#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

namespace tavi {
namespace {
constexpr float kShownAlpha = 0.8f;
constexpr float kFadeSeconds = 0.5f;
constexpr Rgba kHighlight{1, 1, 1, 0};

void switchCollider(Collider2D* collider, bool enabled) {
    if (collider) collider->setEnabled(enabled);
}
} // namespace

void Interact::start() {
    interactCollider = object().getComponent<Collider2D>();
    interactParent = object().parent();
    interactSprite = object().getComponent<SpriteRenderer>();
    if (!usable()) {
        Log::error("Interact on '" + object().path() + "': the highlight needs a SpriteRenderer and a collider");
        interactCollider = nullptr;
        return;
    }
    interactCollider->setEnabled(false);
    interactSprite->color = kHighlight;
    parentCollider = interactParent ? interactParent->getComponent<Collider2D>() : nullptr;
    distanceObject = measureDistanceFromInteract || !interactParent ? &object() : interactParent;
}

void Interact::update() {
    if (!usable()) return;
    if (InteractionController::TaviInteracting) {
        interactCollider->setEnabled(false);
        switchCollider(parentCollider, false);
        return;
    }
    switchCollider(parentCollider, true);
    const float d = Distance(TaviController::TavisPosition, distanceObject->position());
    if (d < static_cast<float>(displayDistance) && animationFinished) {
        interactCollider->setEnabled(true);
        object().setTag("InteractiveObject");
        startFade(kShownAlpha);
    } else if (animationFinished && interactSprite->color.a != 0) {
        interactCollider->setEnabled(false);
        object().setTag("Untagged");
        startFade(0);
    }
}

void Interact::startFade(float alpha) {
    animationFinished = false;
    fade_ = startSequence(FadeTo(alpha, kFadeSeconds));
}

Sequence Interact::FadeTo(float aValue, float aTime) {
    const float a0 = interactSprite->color.a;
    for (float t = 0; t < 1; t += Time::deltaTime() / aTime) {
        interactSprite->color = kHighlight.withAlpha(a0 + (aValue - a0) * t);
        co_await nextFrame();
    }
    interactSprite->color = kHighlight.withAlpha(aValue);
    animationFinished = true;
}

// Deactivating the object stops a fade half way; without this the
// tappable would wait for its end for ever.
void Interact::onEnable() {
    if (!animationFinished && !object().scene().sequences().running(fade_)) animationFinished = true;
}

void Interact::onDestroy() { switchCollider(parentCollider, true); }

} // namespace tavi
