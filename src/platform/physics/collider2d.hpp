#pragma once
// The base of every 2D collider. A collider takes part in its scene's queries
// while it is enabled on an active object.
//
// Shape fields (offset here, size, radius, paths, points in the subclasses)
// are plain public fields, so that scene files can set them by name. Changing
// one on a collider that is already enabled needs a call to shapeChanged()
// afterwards; moving the object or any of its parents needs nothing. Either
// way the world shape is rebuilt lazily, at the next query that needs it.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/physics/collider_shape.hpp"

#include <cstdint>

namespace tavi {

class PhysicsWorld;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Moves the shape within the object's local space.
    Vec2 offset;

    // The world box around the shape; z is the object's.
    Bounds bounds() const;
    // Whether the world point lies in the shape (an outline never holds one).
    bool overlapPoint(Vec2 point) const;
    // Outlines (edge and tile-map colliders) have no inside: a ray hits them
    // only where it crosses one of their segments.
    virtual bool isOutline() const { return false; }

    // Tells the collider that a shape field changed.
    void shapeChanged();

    // The shape in world space, rebuilt first if anything moved or changed.
    const geom::ColliderShape& worldShape() const;

protected:
    Collider2D();

    // Builds the world shape from the fields and the object's transform.
    virtual void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const = 0;
    // A local point (offset applied) in world x-y.
    Vec2 toWorld(const Affine& localToWorld, Vec2 local) const;

    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;
    void onTransformChanged() final;

private:
    friend class PhysicsWorld;

    void leaveWorld();

    // Set while registered with a world.
    PhysicsWorld* world_ = nullptr;
    // Its entry in the broad phase and the world's shape store; both set
    // together once it is filed (proxy_ >= 0).
    int proxy_ = -1;
    std::uint32_t shapeSlot_ = 0;
    // Position in the world's list of registered colliders.
    std::size_t slot_ = 0;
    // Registration order: ties between hits are broken by it.
    std::uint64_t order_ = 0;
    // Waiting in the world's list of colliders to re-file in the broad phase.
    bool queued_ = false;
    mutable bool shapeDirty_ = true;
    mutable geom::ColliderShape shape_;
};

} // namespace tavi
