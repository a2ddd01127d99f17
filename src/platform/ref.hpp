#pragma once
// A reference to a component or scene object that cannot dangle: once the
// target is gone (destroyed, or its scene unloaded) it reads as null. Use it
// wherever the holder may outlive what it points at: class-wide fields,
// references into another part of the scene, anything a scene file names.
//
// A plain pointer stays only for parts of the holder's own object or its
// children, taken on the first frame: they go with the holder.

#include <memory>
#include <type_traits>

namespace tavi {

// What a Ref can point at. The anchor is made on the first Ref and cleared
// when the target goes, so the Refs see it at once.
class RefTarget {
public:
    RefTarget() = default;
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

    const std::shared_ptr<RefTarget*>& anchor() const {
        if (!anchor_) anchor_ = std::make_shared<RefTarget*>(const_cast<RefTarget*>(this));
        return anchor_;
    }

protected:
    ~RefTarget() { releaseRefs(); }
    // Clears every Ref; the target calls it before it starts to come apart.
    void releaseRefs() {
        if (anchor_) *anchor_ = nullptr;
    }

private:
    mutable std::shared_ptr<RefTarget*> anchor_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) anchor_ = static_cast<const RefTarget*>(target)->anchor();
    }
    Ref(T& target) : Ref(&target) {}

    T* get() const { return anchor_ && *anchor_ ? static_cast<T*>(*anchor_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // Null once the target is gone, so `if (ref)` asks whether it is still there.
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    template <class U>
        requires std::is_convertible_v<U*, const T*>
    friend bool operator==(const Ref& a, U* b) {
        return a.get() == b;
    }

private:
    std::shared_ptr<RefTarget*> anchor_;
};

} // namespace tavi
