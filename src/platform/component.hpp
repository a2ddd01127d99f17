#pragma once
// A behaviour attached to a scene object. The engine calls its steps in the
// frame order documented in docs/engine.md.

#include "platform/ref.hpp"
#include "platform/sequence.hpp"

#include <cstdint>

namespace tavi {

class SceneObject;
class Scene;
class Engine;
class SceneCheck;

class Component : public RefTarget {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the sequence at once up to its first wait; it then resumes every
    // frame after the per-frame steps. Stopped when the object is deactivated
    // or destroyed.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    // Removes this component at the end of the frame; until then it runs as before.
    void destroy();
    bool destroyed() const { return destroyPending_; }

    // After a scene file is read: reports what breaks this component's rules
    // (names, references) so the scene is not entered. Runs before awake.
    virtual void validate(SceneCheck&) const {}

protected:
    // Creation: once, when the object is first active.
    virtual void awake() {}
    virtual void onEnable() {}
    // First frame: once, before the first per-frame step.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    // Pointer events on the object's colliders. A release goes to the object
    // where the press began; a drag comes every frame the pointer moves while
    // held; an exit when the held pointer leaves the object's colliders.
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onPointerExit() {}

    // Called when the world transform of the object changed, for components
    // that asked for it with wantTransformEvents().
    virtual void onTransformChanged() {}
    void wantTransformEvents() { wantsTransformEvents_ = true; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Whether onEnable ran without a matching onDisable yet.
    bool live_ = false;
    bool destroyPending_ = false;
    bool wantsTransformEvents_ = false;
    // The frame in which the component last became live; it runs its
    // per-frame steps only from the next frame on.
    std::int64_t liveSinceFrame_ = -1;
};

} // namespace tavi
