/*
 * Turns the local rectangle into four world-space edges for the collision geometry and registers
 * the component's editable fields by name. Corners are transformed one by one, so rotation and
 * skew survive in the shape, whereas worldSize() only applies scale.
 */
#include "platform/physics/box_collider2d.hpp"

#include "platform/scene_object.hpp"

#include <array>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

Vec2 BoxCollider2D::worldSize() const {
    const Vec3 scale = object().lossyScale();
    // A mirrored object has negative scale, yet its size must stay positive.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void BoxCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    const Vec2 h = size * 0.5f;
    const std::array<Vec2, 4> c{
        toWorld(localToWorld, {-h.x, -h.y}), toWorld(localToWorld, {h.x, -h.y}),
        toWorld(localToWorld, {h.x, h.y}), toWorld(localToWorld, {-h.x, h.y})};
    // Each edge starts where the previous one ends, and the last returns to c[0], closing the
    // outline.
    const std::array<geom::Segment, 4> edges{
        {{c[0], c[1]}, {c[1], c[2]}, {c[2], c[3]}, {c[3], c[0]}}};
    shape.setSolid(edges);
}

namespace {
const ComponentRegistration<BoxCollider2D> registration{"BoxCollider2D", [](FieldList<BoxCollider2D>& f) {
    f.add("offset", &BoxCollider2D::offset).add("size", &BoxCollider2D::size);
}};
} // namespace

} // namespace tavi
