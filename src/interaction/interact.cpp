/*
 * Runs a tappable's highlight and passes taps on. The start looks up the collider, sprite and
 * parent once; each frame then runs a hook, updates the highlight and tests a mouse release
 * against what lies under the pointer. fadeWithDistance and the fade sequence share
 * animationFinished, which holds back a new fade until the last has ended, and the highlight's
 * collider decides here whether a tap is accepted.
 */
#include "interaction/interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pointer_hits.hpp"
#include "world/tavi_controller.hpp"

#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/time.hpp"

#include <algorithm>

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
    } else {
        interactCollider->setEnabled(false);
        interactSprite->color = kHighlight;
        parentCollider = interactParent ? interactParent->getComponent<Collider2D>() : nullptr;
        // Tavi's distance is taken from the parent, unless the flag asks for the highlight itself
        // or there is no parent.
        distanceObject = measureDistanceFromInteract || !interactParent ? &object() : interactParent;
    }
    onFirstFrame();
}

// A tappable retiring itself goes at the end of the frame, and must not
// light up or take a tap before that.
bool Interact::gone() const { return destroyed() || object().destroyPendingInHierarchy(); }

void Interact::update() {
    if (gone() || !usable()) return;
    onFrame();
    // onFrame may have retired the object, so this is asked again.
    if (gone()) return;
    showHighlight();
    if (!Input::getMouseButtonUp(0) || !tapAccepted()) return;
    const auto hits = PointerHits::underPointer();
    if (std::find(hits.begin(), hits.end(), &object()) != hits.end()) onTap();
}

bool Interact::tapAccepted() const { return interactCollider->enabled(); }

void Interact::fadeWithDistance() {
    if (InteractionController::TaviInteracting) {
        // The highlight's colour is left as it is; only the colliders go off.
        interactCollider->setEnabled(false);
        switchCollider(parentCollider, false);
        return;
    }
    switchCollider(parentCollider, true);
    const float d = Distance(TaviController::TavisPosition, distanceObject->position());
    // While she stays near, this branch runs again after each finished fade, and so turns the
    // collider back on after an interaction had turned it off.
    if (d < static_cast<float>(displayDistance) && animationFinished) {
        interactCollider->setEnabled(true);
        object().setTag("InteractiveObject");
        startFade(kShownAlpha);
    } else if (animationFinished && interactSprite->color.a != 0) {
        // Off at once, so a tap during the fade out is not taken.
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
    // For a fade from 0 to 0.8 in 0.5 s, frames of 0.1 s raise t by 0.2 and give alphas of 0,
    // 0.16, 0.32, 0.48 and 0.64.
    for (float t = 0; t < 1; t += Time::deltaTime() / aTime) {
        interactSprite->color = kHighlight.withAlpha(a0 + (aValue - a0) * t);
        co_await nextFrame();
    }
    // The exact value matters: fadeWithDistance stops fading out only once the alpha equals 0.
    interactSprite->color = kHighlight.withAlpha(aValue);
    animationFinished = true;
}

// Deactivating the object stops a fade half way; without this the
// tappable would wait for its end for ever.
void Interact::onEnable() {
    if (!animationFinished && !object().scene().sequences().running(fade_)) animationFinished = true;
}

// The parent may outlive its highlight, and its collider would stay off if the highlight went
// during an interaction.
void Interact::onDestroy() { switchCollider(parentCollider, true); }

std::vector<Interact*> Interact::InScene(const Scene& scene) {
    std::vector<Interact*> out;
    scene.forEachObject([&](SceneObject& o) {
        // One object may carry several, and each is listed.
        for (Interact* i : o.getComponents<Interact>())
            if (i->isActiveAndEnabled() && i->usable() && !i->gone()) out.push_back(i);
    });
    return out;
}

Vec3 Interact::markerPoint() const {
    const Bounds b = interactCollider ? interactCollider->bounds() : interactSprite->bounds();
    return {b.center.x, b.max().y, object().position().z};
}

void Interact::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>() || !object().getComponent<Collider2D>())
        check.problem("", "a tappable's object needs a SpriteRenderer and a collider (its highlight)");
    onValidate(check);
}

namespace {
const ComponentRegistration<Interact> registration{"Interact", [](FieldList<Interact>& f) {
    f.add("displayDistance", &Interact::displayDistance)
        .add("measureDistanceFromInteract", &Interact::measureDistanceFromInteract);
}};
} // namespace

} // namespace tavi
