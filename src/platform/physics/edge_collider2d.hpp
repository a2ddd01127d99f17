#pragma once
// An outline: a polyline of local points that has no inside. A ray reports it
// only where it crosses (or touches) one of the segments; a point query never
// does. Closing the polyline does not make it solid.

#include "platform/physics/collider2d.hpp"

#include <vector>

namespace tavi {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    // Adds the segment from the last point back to the first.
    bool closed = false;

    bool isOutline() const override { return true; }

protected:
    void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const override;
};

} // namespace tavi
