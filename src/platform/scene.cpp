/*
 * Keeps a tree of objects, owned from roots_ downwards, and takes its components through waking,
 * sleeping, destruction and removal. components_, pendingStart_ and the two pending lists only
 * point into that tree, so entries must leave them before their owners free what they point at.
 * activate wakes the tree, unload runs the closing steps but frees nothing, and removePending both
 * runs the steps and frees. All scenes share one currentScene pointer, which a scene clears only
 * if it is the current one.
 */
#include "platform/scene.hpp"

#include "platform/physics/physics_world.hpp"

#include <algorithm>

namespace tavi {
namespace {
Scene* currentScene = nullptr;
}

Scene::Scene(int buildIndex) : buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    if (currentScene == this) currentScene = nullptr;
    // Components go before their objects so none outlives what it points at.
    components_.clear();
    pendingStart_.clear();
    roots_.clear();
}

Scene* Scene::current() { return currentScene; }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), parent));
    SceneObject& ref = *object;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return ref;
}

// For "Room/Door", each root named "Room" is asked for "Door"; one that lacks it does not end the
// search, so a later root of the same name still gets its turn.
SceneObject* Scene::find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    for (const auto& root : roots_) {
        if (slash != std::string_view::npos) {
            if (root->name() == nameOrPath.substr(0, slash)) {
                if (SceneObject* found = root->find(nameOrPath.substr(slash + 1))) return found;
            }
            continue;
        }
        if (root->name() == nameOrPath) return root.get();
        if (SceneObject* found = root->find(nameOrPath)) return found;
    }
    return nullptr;
}

void Scene::activate() {
    currentScene = this;
    // Activating a live scene again only makes it current; nothing is woken twice.
    if (live_) return;
    live_ = true;
    forEachObject([](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        // Goes by index and reads the size anew each time, since a wake step that adds a component
        // may move the vector's storage.
        for (std::size_t i = 0; i < o.components_.size(); ++i) o.wake(*o.components_[i]);
    });
}

void Scene::unload() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) c.object_->sleep(c, true);
    }
    // A second loop, so that every component has had its sleep call before the first onDestroy
    // runs.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.awoken_ && !c.destroyPending_) {
            // Marked before the call, so a repeated unload passes over it.
            c.destroyPending_ = true;
            c.onDestroy();
        }
    }
    live_ = false;
    if (currentScene == this) currentScene = nullptr;
}

namespace {
bool insidePending(const SceneObject* o) { return o && o->destroyPendingInHierarchy(); }
} // namespace

// Stops after 16 rounds, so destroy steps that keep asking for more cannot hold the frame for
// ever; requests still left wait for the next call.
void Scene::removePending() {
    // Destroy steps may ask for more removals; those are handled in the same pass.
    for (int round = 0; round < 16 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        // Takes the requests out whole, so those made by the steps below land in the emptied lists
        // and form the next round.
        std::vector<SceneObject*> objects = std::move(pendingObjects_);
        std::vector<Component*> components = std::move(pendingComponents_);
        pendingObjects_.clear();
        pendingComponents_.clear();

        // Every component that goes: those of destroyed subtrees and those removed alone.
        std::vector<Component*> leaving;
        for (Component* c : components_)
            if (c->destroyPending_ || insidePending(c->object_)) leaving.push_back(c);
        for (Component* c : leaving) {
            c->destroyPending_ = true;
            c->object_->sleep(*c, true);
        }
        for (Component* c : leaving)
            if (c->awoken_) {
                c->awoken_ = false;
                c->onDestroy();
            }

        // The pointers go first, while the components still exist: the predicate reads a flag
        // inside each one.
        std::erase_if(components_, [](Component* c) { return c->destroyPending_; });
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyPending_; });

        for (Component* c : components) {
            if (insidePending(c->object_)) continue;  // goes with its object
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // The topmost destroyed objects; everything beneath goes with them.
        std::vector<SceneObject*> tops;
        // Asked to remove a parent and its child, it keeps only the parent, since freeing that
        // frees the child and a second erase would touch freed memory. An object asked for twice
        // is listed once.
        for (SceneObject* o : objects)
            if (!insidePending(o->parent()) && std::find(tops.begin(), tops.end(), o) == tops.end())
                tops.push_back(o);
        for (SceneObject* o : tops) {
            auto& list = o->siblings();
            std::erase_if(list, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        }
    }
}

} // namespace tavi
