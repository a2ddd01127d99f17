#include "platform/physics/circle_collider2d.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void CircleCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    // The world lengths of the local x and y axes, projected to the plane.
    const Vec2 xAxis = localToWorld.transformVector({1, 0, 0}).xy();
    const Vec2 yAxis = localToWorld.transformVector({0, 1, 0}).xy();
    const float scale = std::max(xAxis.magnitude(), yAxis.magnitude());
    shape.setDisc(toWorld(localToWorld, {}), radius * scale);
}

namespace {
const ComponentRegistration<CircleCollider2D> registration{"CircleCollider2D", [](FieldList<CircleCollider2D>& f) {
    f.add("offset", &CircleCollider2D::offset).add("radius", &CircleCollider2D::radius);
}};
} // namespace

} // namespace tavi
