/*
 * Decides each frame whether the player is asking for markers, then creates, moves or removes them
 * to match. A press that began on Tavi is timed here, and its release sets the interaction lock if
 * it lasted long enough. markers_ pairs each tappable with its marker between frames, so a marker
 * is made once and then only moved until its tappable leaves the view or the reveal ends.
 */
#include "interaction/hotspot_reveal.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/reveal_button.hpp"
#include "world/tavi_controller.hpp"

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {
// Markers float a little above what they mark and bob gently.
constexpr float kLift = 0.7f;
constexpr float kBob = 0.25f;
// The bob's angle grows by 3 radians a second, so one rise and fall takes about 2.1 s.
constexpr float kBobPerSecond = 3;

bool pointerOnTavi() {
    const BoxCollider2D* collider = TaviController::taviCollider.get();
    return collider && collider->bounds().contains2D(Input::pointerWorldPoint().xy());
}

bool inView(Vec3 point) {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vec3 view = camera->object().position();
    // orthographicSize is half the view's height; the width follows from the aspect.
    const float halfH = camera->orthographicSize;
    const float halfW = halfH * Camera::aspect();
    return std::abs(point.x - view.x) <= halfW && std::abs(point.y - view.y) <= halfH;
}

// A marker of something at the view's edge stays whole on the screen.
constexpr float kMarkerHalf = 1.1f;
Vec3 keptInView(Vec3 p) {
    const Camera* camera = Camera::main();
    if (!camera) return p;
    const Vec3 view = camera->object().position();
    // With an orthographicSize of 5 a marker's centre stays within 3.9 of the view's middle in
    // height. Both halves must be 0 or more, since std::clamp needs a lower bound no higher than
    // its upper one.
    const float halfH = camera->orthographicSize - kMarkerHalf;
    const float halfW = camera->orthographicSize * Camera::aspect() - kMarkerHalf;
    return {std::clamp(p.x, view.x - halfW, view.x + halfW), std::clamp(p.y, view.y - halfH, view.y + halfH), p.z};
}
} // namespace

void HotspotReveal::update() {
    // Only the press is tested against Tavi: a finger that slides onto her later does not count,
    // and one that slides off her still does.
    if (Input::getMouseButtonDown(0)) {
        holdOnTavi_ = pointerOnTavi();
        heldFor_ = 0;
    }
    if (!Input::getMouseButton(0)) {
        // The release that ends a reveal must not also walk Tavi.
        if (holdOnTavi_ && heldFor_ >= holdSeconds && Input::getMouseButtonUp(0))
            InteractionController::SetTaviInteractingTemporarily();
        // Cleared after the release test above, which still needs it.
        holdOnTavi_ = false;
    } else if (holdOnTavi_) {
        heldFor_ += Time::deltaTime();
    }

    revealing_ = asked() && !InteractionController::TaviInteracting;
    if (revealing_)
        showMarkers();
    else
        hideMarkers();
}

bool HotspotReveal::asked() {
    return (holdOnTavi_ && heldFor_ >= holdSeconds) || Input::revealKeyHeld() || (revealButton && revealButton->held);
}

void HotspotReveal::showMarkers() {
    // A tappable destroyed since the last frame leaves an empty reference; its marker goes first,
    // so the search below meets only living ones.
    std::erase_if(markers_, [](auto& m) {
        if (m.first) return false;
        if (m.second) m.second->destroy();
        return true;
    });
    // One value for the whole frame, so the markers bob together.
    const float bob = kBob * std::sin(Time::time() * kBobPerSecond);
    for (Interact* tappable : Interact::InScene(object().scene())) {
        auto found = std::find_if(markers_.begin(), markers_.end(),
                                  [&](const auto& m) { return m.first.get() == tappable; });
        const Vec3 at = tappable->markerPoint();
        // The test uses the marked point, before lift and clamping, so things off the screen get
        // no marker at its edge.
        if (!inView(at)) {
            if (found != markers_.end()) {
                if (found->second) found->second->destroy();
                markers_.erase(found);
            }
            continue;
        }
        if (found == markers_.end()) {
            SceneObject& marker = object().scene().createObject("Hotspot" + tappable->object().name(), &object());
            auto& sprite = marker.addComponent<SpriteRenderer>();
            sprite.sprite = markerFor(tappable->hotspotKind());
            sprite.sortingOrder = sortingOrder;
            sprite.material = SpriteMaterial::Unlit;
            // Inserting may move the list's elements, so the iterator is taken anew from insert.
            found = markers_.insert(markers_.end(), {tappable, &marker});
        }
        if (found->second) found->second->setPosition(keptInView({at.x, at.y + kLift + bob, at.z - 0.1f}));
    }
}

void HotspotReveal::hideMarkers() {
    for (auto& [tappable, marker] : markers_)
        if (marker) marker->destroy();
    // Emptied so that the next reveal makes new markers.
    markers_.clear();
}

const SpriteRef& HotspotReveal::markerFor(Interact::HotspotKind kind) const {
    switch (kind) {
    case Interact::HotspotKind::Sparkle:
        return sparkleMarker;
    case Interact::HotspotKind::Arrow:
        return arrowMarker;
    case Interact::HotspotKind::Hand:
        break;
    }
    // Hand leaves the switch to get here, so a picture is returned whatever the kind.
    return handMarker;
}

// Steps run in the order the scene file makes things: the reveal must see a
// release before Tavi does, or the release that ends a reveal walks her.
void HotspotReveal::validate(SceneCheck& check) const {
    if (!handMarker || !sparkleMarker || !arrowMarker)
        check.problem("", "needs its three marker pictures: handMarker, sparkleMarker, arrowMarker");
    bool taviFirst = false;
    bool seenSelf = false;
    object().scene().forEachObject([&](const SceneObject& o) {
        // Set before the test below, so a TaviController on this same object is not reported.
        if (&o == &object()) seenSelf = true;
        if (!seenSelf && o.getComponent<TaviController>()) taviFirst = true;
    });
    if (taviFirst) check.problem("", "must come before Tavi in the scene file, so that it reads a release first");
}

namespace {
const ComponentRegistration<HotspotReveal> registration{"HotspotReveal", [](FieldList<HotspotReveal>& f) {
    f.add("holdSeconds", &HotspotReveal::holdSeconds)
        .add("handMarker", &HotspotReveal::handMarker)
        .add("sparkleMarker", &HotspotReveal::sparkleMarker)
        .add("arrowMarker", &HotspotReveal::arrowMarker)
        .add("revealButton", &HotspotReveal::revealButton)
        .add("sortingOrder", &HotspotReveal::sortingOrder);
}};
} // namespace

} // namespace tavi
