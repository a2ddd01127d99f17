#pragma once
// The base of every tappable thing in the world. It sits on the highlight
// (a glowing outline, a child of the thing itself): when Tavi comes near,
// the highlight fades in and its collider takes taps; when she leaves, it
// fades out. While the interaction lock is set every tappable is off.
//
// The engine steps are fixed here; a kind of tappable fills the hooks:
// onFirstFrame, onFrame, showHighlight, tapAccepted, onTap, onValidate.
// See docs/conventions.md.

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <vector>

namespace tavi {

class Collider2D;
class Scene;
class SceneObject;
class SpriteRenderer;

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

    void validate(SceneCheck& check) const final;

    // How the hotspot reveal marks it.
    enum class HotspotKind { Hand, Sparkle, Arrow };
    virtual HotspotKind hotspotKind() const { return HotspotKind::Hand; }
    // Every tappable of the scene that can still be used: on an active
    // object, enabled, set up, not retiring.
    static std::vector<Interact*> InScene(const Scene& scene);
    // Where a marker points at it: the top of its highlight.
    Vec3 markerPoint() const;

protected:
    // After the highlight is set up, on the first frame.
    virtual void onFirstFrame() {}
    // Every frame while Tavi may use it, before the highlight; a tappable
    // that retires itself here (destroy) does nothing more this frame.
    virtual void onFrame() {}
    // Shows or hides the highlight; by default it fades with Tavi's distance.
    virtual void showHighlight() { fadeWithDistance(); }
    // Whether a release on the highlight counts now: by default while its collider is on.
    virtual bool tapAccepted() const;
    // A release on the highlight that counts.
    virtual void onTap() {}
    // The kind's own rules for validate().
    virtual void onValidate(SceneCheck&) const {}

    // The default highlight: on near Tavi, off far from her, off while she is held.
    void fadeWithDistance();
    // Whether the first frame found what a tappable needs; a broken one stays inert.
    bool usable() const { return interactSprite && interactCollider; }

private:
    void start() final;
    void update() final;
    void onEnable() final;
    void onDestroy() final;

    bool gone() const;
    void startFade(float alpha);

    SequenceId fade_ = 0;
};

} // namespace tavi
