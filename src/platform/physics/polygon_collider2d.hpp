#pragma once
// A solid region bounded by one or more closed paths of local points. Paths
// may be concave and may nest: a point is inside when it lies inside an odd
// number of them, so a path within another cuts a hole.

#include "platform/physics/collider2d.hpp"

#include <vector>

namespace tavi {

class PolygonCollider2D : public Collider2D {
public:
    // Each path closes from its last point back to its first.
    std::vector<std::vector<Vec2>> paths;

protected:
    void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const override;
};

} // namespace tavi
