#pragma once
// Exact-ish 2D primitives the colliders are built from. Segment casts are
// parametric: a cast from p along d covers p + t * d for t in [0, 1].
//
// Contacts closer than kContactEpsilon world units count as touching: a cast
// that ends on an edge, or grazes a corner, reports a hit. The islands are a
// few hundred units across at most, where float spacing is ~3e-5, so the
// epsilon sits a few ulps above the noise and far below anything visible.

#include "platform/math.hpp"

#include <optional>

namespace tavi::geom {

inline constexpr float kContactEpsilon = 1e-4f;

struct Aabb {
    Vec2 lo, hi;

    static Aabb Of(Vec2 a, Vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y)},
                {std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y)}};
    }
    Aabb expanded(float margin) const {
        return {{lo.x - margin, lo.y - margin}, {hi.x + margin, hi.y + margin}};
    }
    float perimeter() const { return 2 * ((hi.x - lo.x) + (hi.y - lo.y)); }
    bool contains(const Aabb& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && o.hi.x <= hi.x && o.hi.y <= hi.y;
    }
    bool contains(Vec2 p) const { return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y; }
    bool overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
    }
    // The part [t0, t1] of the cast p + t * d (t in [t0, t1] on entry) inside
    // the box, narrowed in place; false when the cast misses it.
    bool clipCast(Vec2 p, Vec2 d, float& t0, float& t1) const;
};

struct Segment {
    Vec2 a, b;
};

// The first t at which the cast p + t * d touches segment s, if it does. A
// cast running along the segment touches it where their overlap begins.
std::optional<float> castSegment(Vec2 p, Vec2 d, const Segment& s);

// The first t at which the cast touches the disc; 0 when p lies in it.
std::optional<float> castDisc(Vec2 p, Vec2 d, Vec2 centre, float radius);

float sqrDistanceToSegment(Vec2 p, const Segment& s);

// Whether a ray from p toward +x crosses s, counting each vertex on the ray
// once (a segment owns its lower end, not its upper one): the even-odd rule.
bool crossesRightward(Vec2 p, const Segment& s);

// Where on the line through s the height p.y is reached; only meaningful when
// crossesRightward's half-open test holds.
float crossingX(float y, const Segment& s);

// The unit normal of s on the side the cast comes from.
Vec2 normalFacing(const Segment& s, Vec2 castDirection);

} // namespace tavi::geom
