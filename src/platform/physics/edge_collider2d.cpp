/*
 * Turns an edge collider's local points into a world-space outline and registers the type with the
 * field names that scene files set.
 */
#include "platform/physics/edge_collider2d.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void EdgeCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    std::vector<Vec2> world;
    world.reserve(points.size());
    for (Vec2 p : points)
        world.push_back(toWorld(localToWorld, p));
    std::vector<geom::Segment> segments;
    geom::appendPath(segments, world, closed);
    // Fewer than two points give no segments; the empty shape then sits at the transformed offset.
    if (segments.empty())
        shape.setEmpty(toWorld(localToWorld, {}));
    else
        shape.setOutline(segments);
}

namespace {
const ComponentRegistration<EdgeCollider2D> registration{"EdgeCollider2D", [](FieldList<EdgeCollider2D>& f) {
    f.add("offset", &EdgeCollider2D::offset).add("points", &EdgeCollider2D::points).add("closed", &EdgeCollider2D::closed);
}};
} // namespace

} // namespace tavi
