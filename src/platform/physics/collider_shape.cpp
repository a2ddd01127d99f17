/*
 * Switches a ColliderShape between its kinds, each setter replacing kind, edges and bounds
 * together so that the three agree.
 */
#include "platform/physics/collider_shape.hpp"

namespace tavi::geom {

void ColliderShape::setEmpty(Vec2 at) {
    kind_ = Kind::Empty;
    edges_.assign({});
    bounds_ = {at, at};
}

void ColliderShape::setDisc(Vec2 centre, float radius) {
    kind_ = Kind::Disc;
    centre_ = centre;
    // A negative radius counts by its size, so the bounds below grow rather than invert.
    radius_ = std::fabs(radius);
    edges_.assign({});
    bounds_ = Aabb{centre, centre}.expanded(radius_);
}

void ColliderShape::setSolid(std::span<const Segment> edges) {
    kind_ = Kind::Solid;
    edges_.assign(edges);
    bounds_ = edges_.bounds();
}

void ColliderShape::setOutline(std::span<const Segment> segments) {
    kind_ = Kind::Outline;
    edges_.assign(segments);
    bounds_ = edges_.bounds();
}

void appendPath(std::vector<Segment>& out, std::span<const Vec2> points, bool closed) {
    for (std::size_t i = 1; i < points.size(); ++i)
        out.push_back({points[i - 1], points[i]});
    // With two points the closing segment would only retrace the first one, so three are needed.
    if (closed && points.size() > 2) out.push_back({points.back(), points.front()});
}

} // namespace tavi::geom
