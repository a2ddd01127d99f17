/*
 * Ties a collider's cached world shape to the world it is registered with. Enabling registers it;
 * disabling or destroying takes it out through leaveWorld, which does nothing a second time
 * because remove clears world_. A change only marks the shape dirty and queues the collider;
 * worldShape rebuilds it when a query or the world's sync asks.
 */
#include "platform/physics/collider2d.hpp"

#include "platform/physics/physics_world.hpp"
#include "platform/scene.hpp"

namespace tavi {

Collider2D::Collider2D() {
    wantTransformEvents();
}

Collider2D::~Collider2D() {
    leaveWorld();
}

Bounds Collider2D::bounds() const {
    const geom::Aabb& box = worldShape().bounds();
    const float z = object().position().z;
    return Bounds::FromMinMax({box.lo.x, box.lo.y, z}, {box.hi.x, box.hi.y, z});
}

bool Collider2D::overlapPoint(Vec2 point) const {
    return worldShape().contains(point);
}

void Collider2D::shapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->markDirty(*this);
}

const geom::ColliderShape& Collider2D::worldShape() const {
    // An unregistered collider may have missed transform events; it is rarely
    // asked, so it simply rebuilds.
    if (shapeDirty_ || !world_) {
        buildShape(object().localToWorld(), shape_);
        shapeDirty_ = false;
    }
    return shape_;
}

Vec2 Collider2D::toWorld(const Affine& localToWorld, Vec2 local) const {
    return localToWorld.transformPoint(Vec3(local + offset)).xy();
}

void Collider2D::onEnable() {
    // Transform events may have been missed while unregistered, so the cached shape is not reused.
    shapeDirty_ = true;
    object().scene().physics().add(*this);
}

void Collider2D::onDisable() {
    leaveWorld();
}

void Collider2D::onDestroy() {
    leaveWorld();
}

void Collider2D::onTransformChanged() {
    shapeChanged();
}

void Collider2D::leaveWorld() {
    if (world_) world_->remove(*this);
}

} // namespace tavi
