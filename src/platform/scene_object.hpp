#pragma once
// A named object of a scene: hierarchy, transform, active flag, components.

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

class Scene;

class SceneObject : public RefTarget {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Active flags. Activation runs creation and enable steps at once; the
    // components' per-frame steps begin on the next frame.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Moves this object under parent (nullptr: a root of its scene), as the
    // last child. With worldPositionStays the world position, rotation about z
    // and scale are kept.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    // Creates a child at the end of the children.
    SceneObject& createChild(std::string name);
    // The first object named name among the descendants, depth first in
    // child order, active or not; a name with '/' is a path of child names.
    SceneObject* find(std::string_view nameOrPath) const;
    // A direct child by name.
    SceneObject* findChild(std::string_view name) const;
    // "Root/Child/Grandchild".
    std::string path() const;

    // Transform. Rotation is three Euler angles in degrees, applied about z,
    // then x, then y.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 position() const { return localToWorld().t; }
    void setPosition(Vec3 worldPosition);
    // The world rotation about z (sum along the parents), in [0, 360).
    float worldRotationZ() const;
    // The world scale of each axis, assuming no skew.
    Vec3 lossyScale() const;
    const Affine& localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive objects
    // are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Removes the object and its children at the end of the frame; until
    // then they run as before.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // This object or one of its parents is to be removed at the end of the frame.
    bool destroyPendingInHierarchy() const;

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    SceneObject(Scene& scene, std::string name, SceneObject* parent);

    void attach(std::unique_ptr<Component> component);
    // Creation and enable steps of one component, as far as its state allows.
    void wake(Component& c);
    // Disable step; with stopSequences also ends the component's sequences.
    void sleep(Component& c, bool stopSequences);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->collectInChildren(out, includeInactive);
    }
    std::vector<std::unique_ptr<SceneObject>>& siblings();
    void transformChanged();
    // Recomputes activeInHierarchy_ below a change and runs the enable or
    // disable steps of every object whose state flipped.
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

} // namespace tavi
