#pragma once
// A collider's shape in world space, as the queries see it: a disc, a solid
// region bounded by closed rings (even-odd rule, so rings inside rings are
// holes), or an outline of segments that has no inside.

#include "platform/physics/geometry.hpp"
#include "platform/physics/segment_grid.hpp"

#include <optional>
#include <span>
#include <vector>

namespace tavi::geom {

class ColliderShape {
public:
    enum class Kind { Empty, Disc, Solid, Outline };

    struct Hit {
        float t;
        // Unit normal facing the cast; for a cast that starts inside a solid
        // shape, the reverse of its direction.
        Vec2 normal;
    };

    // No geometry; bounds collapse to at.
    void setEmpty(Vec2 at);
    void setDisc(Vec2 centre, float radius);
    // The edges of closed rings; a ring may be concave.
    void setSolid(std::span<const Segment> edges);
    void setOutline(std::span<const Segment> segments);

    Kind kind() const { return kind_; }
    const Aabb& bounds() const { return bounds_; }

    // Points on the boundary (within kContactEpsilon) count as inside; an
    // outline contains nothing.
    bool contains(Vec2 p) const;
    // The first contact of the cast p + t * d, t in [0, 1]. A solid shape
    // containing p is hit at t = 0; an outline only where the cast touches one
    // of its segments, once however many segments meet there.
    std::optional<Hit> cast(Vec2 p, Vec2 d) const;
    bool overlapsDisc(Vec2 centre, float radius) const;

private:
    Kind kind_ = Kind::Empty;
    Vec2 centre_;
    float radius_ = 0;
    SegmentGrid edges_;
    Aabb bounds_;
};

// Appends the segments joining consecutive points; closed adds last to first.
void appendPath(std::vector<Segment>& out, std::span<const Vec2> points, bool closed);

} // namespace tavi::geom
