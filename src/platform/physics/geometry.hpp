#pragma once
// Exact-ish 2D primitives the colliders are built from. Segment casts are
// parametric: a cast from p along d covers p + t * d for t in [0, 1].
//
// Contacts closer than kContactEpsilon world units count as touching: a cast
// that ends on an edge, or grazes a corner, reports a hit. The islands are a
// few hundred units across at most, where float spacing is ~3e-5, so the
// epsilon sits a few ulps above the noise and far below anything visible.

#include "platform/math.hpp"

#include <algorithm>
#include <cmath>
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

namespace detail {
// Computed in double: the crossings of long casts with short tile edges lose
// too many digits in float.
struct D2 {
    double x, y;
};
inline D2 d2(Vec2 v) {
    return {v.x, v.y};
}
inline D2 sub(D2 a, D2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline double dot(D2 a, D2 b) {
    return a.x * b.x + a.y * b.y;
}
inline double cross(D2 a, D2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace detail

// The first t at which the cast p + t * d touches segment s, if it does. A
// cast running along the segment touches it where their overlap begins.
// Inline, so that loops over many segments share the cast's own terms.
inline std::optional<float> castSegment(Vec2 p, Vec2 d, const Segment& s) {
    using namespace detail;
    const D2 P = d2(p), D = d2(d), A = d2(s.a), B = d2(s.b);
    const D2 E = sub(B, A), R = sub(A, P);
    const double LL = dot(D, D);
    if (LL == 0) return std::nullopt;
    const double eps = kContactEpsilon;

    // Distances of the segment's ends from the cast's line, times |d|. Both
    // beyond the tolerance on one side: no contact, the common case.
    const double sideA = cross(R, D), sideB = cross(sub(B, P), D);
    const double tolSq = eps * eps * LL;
    if (sideA * sideB > 0 && std::min(sideA * sideA, sideB * sideB) > tolSq) return std::nullopt;

    const double MM = dot(E, E);
    const bool edgeOnCastLine = sideA * sideA <= tolSq && sideB * sideB <= tolSq;
    const auto offEdgeLine = [&](D2 q) {
        const double c = cross(sub(q, A), E);
        return c * c > eps * eps * MM;
    };
    const bool castOnEdgeLine = MM > 0 && !offEdgeLine(P) && !offEdgeLine({P.x + D.x, P.y + D.y});
    if (edgeOnCastLine || castOnEdgeLine) {
        // Collinear: the overlap of the two intervals along the cast.
        const double L = std::sqrt(LL);
        const double ta = dot(R, D) / LL, tb = dot(sub(B, P), D) / LL;
        const double first = std::min(ta, tb), last = std::max(ta, tb);
        if (last * L < -eps || first * L > L + eps) return std::nullopt;
        return static_cast<float>(std::clamp(first, 0.0, 1.0));
    }

    const double denom = cross(D, E);
    if (denom == 0) return std::nullopt;
    const double t = cross(R, E) / denom;
    // Where along the cast (t) and the segment (u = sideA / denom) they
    // cross. Inside [0, 1] the tolerance tests cannot fail, so the lengths
    // they scale by (a square root each) are only taken outside it.
    if (!(t >= 0 && t <= 1)) {
        const double L = std::sqrt(LL);
        if (t * L < -eps || t * L > L + eps) return std::nullopt;
    }
    if (!(denom > 0 ? sideA >= 0 && sideA <= denom : sideA <= 0 && sideA >= denom)) {
        const double u = sideA / denom, M = std::sqrt(MM);
        if (u * M < -eps || u * M > M + eps) return std::nullopt;
    }
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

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
inline Vec2 normalFacing(const Segment& s, Vec2 castDirection) {
    const Vec2 e = s.b - s.a;
    Vec2 n = Vec2{-e.y, e.x}.normalized();
    if (Dot(n, castDirection) > 0) n = -n;
    return n;
}

} // namespace tavi::geom
