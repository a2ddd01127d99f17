#pragma once
// A scene: the root objects of one build index and the colliders among them.

#include "platform/scene_object.hpp"
#include "platform/sequence_runner.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class PhysicsWorld;

class Scene {
public:
    explicit Scene(int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int buildIndex() const { return buildIndex_; }

    // Creates an object at the end of parent's children (or of the roots).
    // Objects created before activate() wake when the scene is activated.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_.at(index); }

    // The first object with this name in hierarchy order (roots in order,
    // each depth first), active or not. A name with '/' is a path from a root.
    SceneObject* find(std::string_view nameOrPath) const;

    // Wakes every object that is active: creation and enable steps, in
    // hierarchy order. Afterwards objects and components wake as they are
    // added or activated. Also makes this the current scene.
    void activate();
    bool live() const { return live_; }

    PhysicsWorld& physics() { return *physics_; }
    SequenceRunner& sequences() { return sequences_; }

    // Runs the disable and destroy steps of every live component, as when the
    // scene is left. The objects stay until the scene is deleted.
    void unload();

    // The scene most recently activated and still alive (the one queries and
    // lookups by name use), or nullptr.
    static Scene* current();

    // Calls f on every object, depth first in hierarchy order.
    template <class F>
    void forEachObject(F&& f) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], f);
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;

    template <class F>
    static void visit(SceneObject& o, F& f) {
        f(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(o.child(i), f);
    }

    // Objects and components whose destruction was asked for this frame.
    void removePending();

    // Declared first: the sequences outlive the components that own them.
    SequenceRunner sequences_;
    int buildIndex_;
    bool live_ = false;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    // Every attached component, in the order attached: the order of steps.
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
};

} // namespace tavi
