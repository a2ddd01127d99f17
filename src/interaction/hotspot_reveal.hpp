#pragma once
// Shows, for as long as the player asks, a small marker over every tappable
// thing, pick-up and portal in view, near or far: a hand for things to tap,
// a sparkle for things to take, an arrow for ways elsewhere. The player asks
// by holding a finger on Tavi, holding the reveal key (Space) or holding the
// eye button. Markers only show: taps still count only on the highlights
// near Tavi. Nothing shows while an overlay or a talk holds the lock.
//
// Markers are children of this object named "Hotspot" and the tappable's
// object name ("HotspotTreeStoneInteract"); they exist only while shown.

#include "interaction/interact.hpp"

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <utility>
#include <vector>

namespace tavi {

class RevealButton;

class HotspotReveal : public Component {
public:
    // A hold on Tavi shorter than this stays a tap.
    float holdSeconds = 0.4f;
    SpriteRef handMarker;
    SpriteRef sparkleMarker;
    SpriteRef arrowMarker;
    Ref<RevealButton> revealButton;
    int sortingOrder = 55;

    bool Revealing() const { return revealing_; }

protected:
    void update() override;
    void onDisable() override { hideMarkers(); }
    void validate(SceneCheck& check) const override;

private:
    bool asked();
    void showMarkers();
    void hideMarkers();
    const SpriteRef& markerFor(Interact::HotspotKind kind) const;

    bool holdOnTavi_ = false;
    float heldFor_ = 0;
    bool revealing_ = false;
    std::vector<std::pair<Ref<Interact>, Ref<SceneObject>>> markers_;
};

} // namespace tavi
