#pragma once
// The base of every tappable thing in the world. It sits on the highlight
// (a glowing outline, a child of the thing itself): when Tavi comes near,
// the highlight fades in and its collider takes taps; when she leaves, it
// fades out. While the interaction lock is set every tappable is off.
//
// Subclasses run the base steps by name in their own: Interact::start()
// first in their start(), Interact::update() where their kind says, and
// Interact::addFields(f) first in their scene-file registration.

#include "platform/component.hpp"

namespace tavi {

class Collider2D;
class SceneObject;
class SpriteRenderer;
template <class C>
class FieldList;

class Interact : public Component {
public:
    // Tavi must be nearer than this (world units) for the object to be tappable.
    int displayDistance = 0;
    SpriteRenderer* interactSprite = nullptr;
    // False while a fade runs.
    bool animationFinished = true;
    SceneObject* interactParent = nullptr;
    // The tap target: the highlight's own collider.
    Collider2D* interactCollider = nullptr;
    Collider2D* parentCollider = nullptr;
    // Measure from the highlight instead of from the thing it outlines.
    bool measureDistanceFromInteract = false;
    SceneObject* distanceObject = nullptr;

    // Fades the highlight's alpha to aValue over aTime seconds.
    Sequence FadeTo(float aValue, float aTime);

    // The fields every tappable takes from the scene.
    template <class C>
    static void addFields(FieldList<C>& f) {
        f.add("displayDistance", &Interact::displayDistance)
            .add("measureDistanceFromInteract", &Interact::measureDistanceFromInteract);
    }

protected:
    void start() override;
    void update() override;
    void onEnable() override;
    void onDestroy() override;

    // Whether start() found what a tappable needs; a broken one stays inert.
    bool usable() const { return interactSprite && interactCollider; }

private:
    void startFade(float alpha);

    SequenceId fade_ = 0;
};

} // namespace tavi
