/*
 * Box, disc and segment primitives behind the shape tests and the grid walk. The disc and segment
 * functions work in double and narrow to float on return, while clipCast stays in float.
 */
#include "platform/physics/geometry.hpp"

#include <cmath>

namespace tavi::geom {

using namespace detail;

bool Aabb::clipCast(Vec2 p, Vec2 d, float& t0, float& t1) const {
    const float po[2] = {p.x, p.y}, dd[2] = {d.x, d.y};
    const float l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: the cast is between them for every t or for none, and
        // dividing is impossible.
        if (dd[axis] == 0.0f) {
            if (po[axis] < l[axis] || po[axis] > h[axis]) return false;
            continue;
        }
        const float inv = 1.0f / dd[axis];
        float ta = (l[axis] - po[axis]) * inv;
        float tb = (h[axis] - po[axis]) * inv;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

std::optional<float> castDisc(Vec2 p, Vec2 d, Vec2 centre, float radius) {
    const D2 P = d2(p), D = d2(d), F = sub(P, d2(centre));
    const double r = radius, eps = kContactEpsilon;
    if (dot(F, F) <= (r + eps) * (r + eps)) return 0.0f;
    const double a = dot(D, D);
    if (a == 0) return std::nullopt;
    const double b = dot(F, D);
    const double closest = std::clamp(-b / a, 0.0, 1.0);
    const D2 near{F.x + D.x * closest, F.y + D.y * closest};
    const double nearSq = dot(near, near);
    if (nearSq > (r + eps) * (r + eps)) return std::nullopt;
    // The nearest point is within tolerance but not inside, so the quadratic below may have no
    // root on the cast.
    if (nearSq >= r * r) return static_cast<float>(closest); // grazes the rim
    const double c = dot(F, F) - r * r;
    const double disc = std::max(b * b - a * c, 0.0);
    // The smaller root is the entry. From (-3, 0) along (4, 0) to a unit disc at the origin: a =
    // 16, b = -12, c = 8, so t = (12 - 4) / 16 = 0.5, at x = -1.
    return static_cast<float>(std::clamp((-b - std::sqrt(disc)) / a, 0.0, closest));
}

float sqrDistanceToSegment(Vec2 p, const Segment& s) {
    const D2 P = d2(p), A = d2(s.a), E = sub(d2(s.b), A);
    const double ee = dot(E, E);
    const double t = ee > 0 ? std::clamp(dot(sub(P, A), E) / ee, 0.0, 1.0) : 0.0;
    const D2 q{A.x + E.x * t - P.x, A.y + E.y * t - P.y};
    return static_cast<float>(dot(q, q));
}

bool crossesRightward(Vec2 p, const Segment& s) {
    // Also rejects horizontal segments, so crossingX does not divide by zero here.
    if ((s.a.y > p.y) == (s.b.y > p.y)) return false;
    return crossingX(p.y, s) > p.x;
}

float crossingX(float y, const Segment& s) {
    const double ay = s.a.y, by = s.b.y;
    const double t = (y - ay) / (by - ay);
    return static_cast<float>(s.a.x + (static_cast<double>(s.b.x) - s.a.x) * t);
}

} // namespace tavi::geom
