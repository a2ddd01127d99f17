#include "platform/physics/circle_collider2d.hpp"

namespace tavi {

void CircleCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    // The world lengths of the local x and y axes, projected to the plane.
    const Vec2 xAxis = localToWorld.transformVector({1, 0, 0}).xy();
    const Vec2 yAxis = localToWorld.transformVector({0, 1, 0}).xy();
    const float scale = std::max(xAxis.magnitude(), yAxis.magnitude());
    shape.setDisc(toWorld(localToWorld, {}), radius * scale);
}

} // namespace tavi
