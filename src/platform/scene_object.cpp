/*
 * Maintains a tree of scene objects while the scene runs: who owns whom, which objects are
 * effectively active, and where they stand in the world. Reparenting and flag changes end in
 * refreshActive, which walks down the tree and, once the scene is live, calls wake or sleep on the
 * components of objects whose state flipped. Transform changes end in transformChanged, which
 * marks a whole subtree stale so that localToWorld rebuilds matrices on demand. Destroying an
 * object only queues it with the scene.
 */
#include "platform/scene_object.hpp"

#include "platform/scene.hpp"
#include "platform/time.hpp"

#include <algorithm>
#include <stdexcept>

namespace tavi {

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

SceneObject::~SceneObject() { releaseRefs(); }

// The object owns the component, while the scene's list holds a bare pointer to it. Before the
// scene is live, or below an inactive object, the component is only stored and none of its steps
// run.
void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->components_.push_back(&c);
    if (scene_->live() && activeInHierarchy_) wake(c);
}

// Each flag is set before its callback, so a callback that leads back here cannot run the same
// step twice. A disabled component still gets awake, but not onEnable.
void SceneObject::wake(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Checked afresh because awake may have disabled the component, deactivated the object or
    // asked for destruction.
    if (c.enabled_ && !c.live_ && activeInHierarchy_ && !c.destroyPending_) {
        c.live_ = true;
        c.liveSinceFrame_ = Time::frameCount();
        c.onEnable();
        if (!c.started_) scene_->pendingStart_.push_back(&c);
    }
}

void SceneObject::sleep(Component& c, bool stopSequences) {
    // Comes before the live_ test because a component that is already disabled may still have
    // sequences running.
    if (stopSequences) scene_->sequences().stopAll(c);
    if (!c.live_) return;
    c.live_ = false;
    c.onDisable();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since nothing below can change either: a child with
    // activeSelf_ false stays inactive whichever way its parent switches.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_->live()) {
        // Index loops: a step may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now)
                wake(*components_[i]);
            else
                sleep(*components_[i], true);
        }
    }
    // Passes the member instead of now, as a step above may have switched this object again.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks up from the new parent; meeting this object there would mean a loop in the ownership
    // tree, and parent walks would never end.
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: " + name_ + " cannot be its own ancestor");
    if (parent && &parent->scene() != scene_)
        throw std::logic_error("setParent: " + name_ + " and its new parent are in different scenes");

    // The world values must be read before relinking, while the old parent chain still defines
    // them.
    const Vec3 worldPos = position();
    const float worldRot = worldRotationZ();
    const Vec3 worldScale = lossyScale();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Holding the pointer in self keeps the object alive while its emptied slot is erased.
    // siblings() follows parent_, so it gives the old list before the assignment below and the new
    // one after it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    siblings().push_back(std::move(self));

    if (worldPositionStays) {
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // the world value is taken as it is.
        auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)};
        // World 30 under a parent at 90 gives -60, which wraps to 300. The local x and y angles
        // are left alone.
        localEuler_.z = Angle360(worldRot - (parent ? parent->worldRotationZ() : 0.0f));
        localPosition_ = parent ? parent->inverseTransformPoint(worldPos) : worldPos;
    }
    // Needed even when the local values stay, because the cached matrix was built from the old
    // parent.
    transformChanged();
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

std::size_t SceneObject::siblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
    auto& list = siblings();
    const std::size_t from = siblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap around.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts after the removal: moving A from 0 to 2 in A B C D leaves B C D, then gives
    // B C A D.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::setAsLastSibling() { setSiblingIndex(siblings().size() - 1); }

SceneObject& SceneObject::createChild(std::string name) { return scene_->createObject(std::move(name), this); }

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view nameOrPath) const {
    // For "A/B" the loop looks up "A" among the direct children, then "B" among those of A. A
    // trailing slash adds a last lookup for an empty name.
    if (nameOrPath.find('/') != std::string_view::npos) {
        const SceneObject* at = this;
        std::size_t start = 0;
        while (at && start <= nameOrPath.size()) {
            const std::size_t end = std::min(nameOrPath.find('/', start), nameOrPath.size());
            at = at->findChild(nameOrPath.substr(start, end - start));
            start = end + 1;
        }
        return const_cast<SceneObject*>(at);
    }
    for (const auto& c : children_) {
        if (c->name_ == nameOrPath) return c.get();
        if (SceneObject* found = c->find(nameOrPath)) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
}

void SceneObject::setLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    transformChanged();
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
}

void SceneObject::setPosition(Vec3 worldPosition) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

float SceneObject::worldRotationZ() const {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localEuler_.z;
    return Angle360(z);
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* o = this; o; o = o->parent_) s = Scale(s, o->localScale_);
    return s;
}

const Affine& SceneObject::localToWorld() const {
    // A clean matrix implies clean ancestors, because transformChanged marks every descendant; a
    // stale parent rebuilds itself through the recursive call.
    if (worldDirty_) {
        const Affine local = Affine::TRS(localPosition_, localEuler_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void SceneObject::transformChanged() {
    // Marked before the events, so a handler that asks for this object's position gets the new
    // one.
    worldDirty_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->wantsTransformEvents_) components_[i]->onTransformChanged();
    for (const auto& c : children_) c->transformChanged();
}

bool SceneObject::destroyPendingInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroyPending_) return true;
    return false;
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    scene_->pendingObjects_.push_back(this);
}

} // namespace tavi
