/*
 * Turns the collider's local paths into one list of world-space edges for the shape, and registers
 * the component with its offset and paths fields.
 */
#include "platform/physics/polygon_collider2d.hpp"

#include "platform/scene_object.hpp"
#include "platform/scene_file/component_types.hpp"

namespace tavi {

void PolygonCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    std::vector<geom::Segment> edges;
    std::vector<Vec2> world;
    for (const auto& path : paths) {
        // One buffer serves every path, so it is emptied first or a path would carry the previous
        // path's points.
        world.clear();
        for (Vec2 p : path)
            world.push_back(toWorld(localToWorld, p));
        geom::appendPath(edges, world, /*closed=*/true);
    }
    if (edges.empty())
        shape.setEmpty(toWorld(localToWorld, {}));
    else
        shape.setSolid(edges);
}

namespace {
const ComponentRegistration<PolygonCollider2D> registration{"PolygonCollider2D", [](FieldList<PolygonCollider2D>& f) {
    f.add("offset", &PolygonCollider2D::offset).add("paths", &PolygonCollider2D::paths);
}};
} // namespace

} // namespace tavi
