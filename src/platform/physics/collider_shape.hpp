#pragma once
// A collider's shape in world space, as the queries see it: a disc, a solid
// region bounded by closed rings (even-odd rule, so rings inside rings are
// holes), or an outline of segments that has no inside.
//
// The tests themselves (ShapeTests) run over any keeping of the segments: a
// ColliderShape keeps its own in a segment grid, the world's shape store
// keeps the segments of every small shape in one array.

#include "platform/physics/geometry.hpp"
#include "platform/physics/segment_grid.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavi::geom {

enum class ShapeKind : std::uint8_t { Empty, Disc, Solid, Outline };

struct ShapeHit {
    float t;
    // Unit normal facing the cast; for a cast that starts inside a solid
    // shape, the reverse of its direction.
    Vec2 normal;
};

// Edges answers firstHit, crossingsRightward, anyWithin and segments() as
// SegmentGrid does.
template <class Edges> struct ShapeTests {
    ShapeKind kind;
    Vec2 centre;
    float radius;
    const Aabb& bounds;
    const Edges& edges;

    // Points on the boundary (within kContactEpsilon) count as inside; an
    // outline contains nothing.
    bool contains(Vec2 p) const {
        switch (kind) {
        case ShapeKind::Disc:
            return (p - centre).sqrMagnitude() <=
                   (radius + kContactEpsilon) * (radius + kContactEpsilon);
        case ShapeKind::Solid:
            if (!bounds.expanded(kContactEpsilon).contains(p)) return false;
            return edges.crossingsRightward(p) % 2 == 1 || edges.anyWithin(p, 0);
        case ShapeKind::Empty:
        case ShapeKind::Outline:
            return false;
        }
        return false;
    }

    // The first contact of the cast p + t * d, t in [0, 1], into hit; false
    // when there is none. A solid shape containing p is hit at t = 0; an
    // outline only where the cast touches one of its segments, once however
    // many segments meet there. (Written into hit rather than returned as an
    // optional: the optional came back half in each kind of register, and
    // copying it out stalled every query once per candidate.)
    bool cast(Vec2 p, Vec2 d, ShapeHit& hit) const {
        const auto found = [&](float t, Vec2 normal) {
            hit = {t, normal};
            return true;
        };
        const auto fromInside = [&] { return found(0, -d.normalized()); };
        switch (kind) {
        case ShapeKind::Disc:
            if (auto t = castDisc(p, d, centre, radius)) {
                if (*t == 0) return fromInside();
                const Vec2 n = (p + d * *t - centre).normalized();
                return n == Vec2{} ? fromInside() : found(*t, n);
            }
            return false;
        case ShapeKind::Solid:
            if (contains(p)) return fromInside();
            [[fallthrough]];
        case ShapeKind::Outline:
            if (auto first = edges.firstHit(p, d))
                return found(first->t, normalFacing(edges.segments()[first->segment], d));
            return false;
        case ShapeKind::Empty:
            return false;
        }
        return false;
    }

    bool overlapsDisc(Vec2 discCentre, float discRadius) const {
        switch (kind) {
        case ShapeKind::Disc: {
            const float reach = radius + discRadius + kContactEpsilon;
            return (discCentre - centre).sqrMagnitude() <= reach * reach;
        }
        case ShapeKind::Solid:
            return contains(discCentre) || edges.anyWithin(discCentre, discRadius);
        case ShapeKind::Outline:
            return edges.anyWithin(discCentre, discRadius);
        case ShapeKind::Empty:
            return false;
        }
        return false;
    }
};

class ColliderShape {
public:
    using Kind = ShapeKind;
    using Hit = ShapeHit;

    // No geometry; bounds collapse to at.
    void setEmpty(Vec2 at);
    void setDisc(Vec2 centre, float radius);
    // The edges of closed rings; a ring may be concave.
    void setSolid(std::span<const Segment> edges);
    void setOutline(std::span<const Segment> segments);

    Kind kind() const { return kind_; }
    const Aabb& bounds() const { return bounds_; }
    Vec2 centre() const { return centre_; }
    float radius() const { return radius_; }
    const SegmentGrid& edges() const { return edges_; }

    bool contains(Vec2 p) const { return tests().contains(p); }
    std::optional<Hit> cast(Vec2 p, Vec2 d) const {
        Hit hit;
        return tests().cast(p, d, hit) ? std::optional<Hit>(hit) : std::nullopt;
    }
    bool overlapsDisc(Vec2 centre, float radius) const {
        return tests().overlapsDisc(centre, radius);
    }

private:
    ShapeTests<SegmentGrid> tests() const { return {kind_, centre_, radius_, bounds_, edges_}; }

    Kind kind_ = Kind::Empty;
    Vec2 centre_;
    float radius_ = 0;
    SegmentGrid edges_;
    Aabb bounds_;
};

// Appends the segments joining consecutive points; closed adds last to first.
void appendPath(std::vector<Segment>& out, std::span<const Vec2> points, bool closed);

} // namespace tavi::geom
