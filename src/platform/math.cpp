/*
 * Implements the out-of-line arithmetic for vectors, angles, colours, affine transforms and boxes.
 * All of it is pure calculation without shared state, and only Bounds::encapsulate changes its
 * object. The interpolations clamp t to 0..1 first, and transforms treat points as columns, so the
 * right-hand factor of a product acts first.
 */
#include "platform/math.hpp"

namespace tavi {

float MoveTowards(float current, float target, float maxDelta) {
    // Testing the remaining distance first prevents overshoot: from 0 to 10 in steps of 3 gives 3,
    // 6, 9, then exactly 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so about 0.001 near 1000. The tiny
    // floor lets two zeros compare equal, since 0 < 0 would fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1e-44f);
}

float Angle360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle such as -1e-9 rounds to exactly 360 when 360 is added, so it has to
    // wrap to 0.
    return a >= 360.0f ? 0.0f : a;
}

float DeltaAngle(float a, float b) {
    float d = Angle360(b - a);
    // From 10 to 350 the raw 340 becomes -20; a half turn comes out as -180.
    return d >= 180.0f ? d - 360.0f : d;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float len = d.magnitude();
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // below would be by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec3 Vec3::normalized() const {
    const float len = magnitude();
    return len > 1e-5f ? *this / len : Vec3{};
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = d.magnitude();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    const float lenA = a.magnitude();
    const float lenB = b.magnitude();
    // A vector this short has no usable direction to turn, so blend in a straight line.
    if (lenA < 1e-6f || lenB < 1e-6f) return Lerp(a, b, t);
    const Vec3 ua = a / lenA;
    const Vec3 ub = b / lenB;
    const float length = LerpUnclamped(lenA, lenB, t);
    // Rounding can push the dot product of unit vectors just past 1, for which acos returns NaN.
    const float cosAngle = std::clamp(Dot(ua, ub), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Nearly parallel vectors have a cross product close to zero, which normalized() would turn
    // into a zero axis.
    if (angle < 1e-5f) return Lerp(a, b, t);

    Vec3 axis;
    if (kPi - angle < 1e-5f) {
        // Opposite directions: any perpendicular axis will do; prefer one in the plane.
        axis = std::fabs(ua.z) < 0.9f ? Cross(ua, Vec3{0, 0, 1}) : Cross(ua, Vec3{1, 0, 0});
        // Rodrigues' formula needs a unit axis, and this cross product is shorter than 1 unless ua
        // is perpendicular to the chosen vector.
        axis = axis.normalized();
    } else {
        axis = Cross(ua, ub).normalized();
    }
    // Rodrigues' rotation of ua about axis by angle * t.
    const float theta = angle * t;
    const float c = std::cos(theta), s = std::sin(theta);
    const Vec3 dir = ua * c + Cross(axis, ua) * s + axis * (Dot(axis, ua) * (1 - c));
    return dir * length;
}

Rgba Lerp(Rgba a, Rgba b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

Rgba8 Rgba8::From(Rgba c) {
    auto channel = [](float v) {
        // Rounds to nearest, so 0.5 gives 127.5 and then 128; the clamp keeps the result within a
        // byte.
        return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Rgba Rgba8::toRgba() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Rgba8 Lerp(Rgba8 a, Rgba8 b, float t) {
    t = Clamp01(t);
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // The subtraction is done in int, so falling channels work: 10 to 5 at t = 0.5 gives 7.5,
        // stored as 7.
        return static_cast<std::uint8_t>(static_cast<float>(from) +
                                         static_cast<float>(to - from) * t);
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Affine Affine::TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    const float cx = std::cos(eulerDegrees.x * kDegToRad), sx = std::sin(eulerDegrees.x * kDegToRad);
    const float cy = std::cos(eulerDegrees.y * kDegToRad), sy = std::sin(eulerDegrees.y * kDegToRad);
    const float cz = std::cos(eulerDegrees.z * kDegToRad), sz = std::sin(eulerDegrees.z * kDegToRad);
    // R = Ry * Rx * Rz: a point is turned about z first, then x, then y.
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling the columns of r multiplies by the scale on the right, so it acts along the local
    // axes before the rotation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
    a.t = position;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The inner translation also passes through this transform's linear part and offset.
    r.t = transformPoint(o.t);
    return r;
}

Vec3 Affine::transformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Affine::transformPoint(Vec3 p) const { return transformVector(p) + t; }

Affine Affine::inverse() const {
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Affine r;
    // The determinant is a volume factor, so small scales count too: 0.00005 on all three axes
    // gives about 1.25e-13 and takes this branch, leaving r's linear part as the identity.
    if (std::fabs(det) < 1e-12f) {
        r.t = -t;
        return r;
    }
    const float inv = 1.0f / det;
    // Each entry is a cofactor of the transposed matrix divided by the determinant.
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // Solving q = M * p + t for p gives a translation of -(inverse M) * t, so r.m must be complete
    // before this line.
    r.t = -r.transformVector(t);
    return r;
}

// Extents are half sizes: 2 to 6 on an axis gives centre 4 and extent 2.
Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

bool Bounds::contains2D(Vec2 p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool Bounds::intersects2D(const Bounds& o) const {
    const Vec3 a = min(), b = max(), c = o.min(), d = o.max();
    // Boxes that only touch count as intersecting.
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y;
}

void Bounds::encapsulate(Vec3 p) {
    // Both corners are worked out before the assignment, because min() and max() derive from the
    // fields it overwrites. A default box is a point at the origin, so growing one keeps the
    // origin inside.
    const Vec3 lo{std::min(min().x, p.x), std::min(min().y, p.y), std::min(min().z, p.z)};
    const Vec3 hi{std::max(max().x, p.x), std::max(max().y, p.y), std::max(max().z, p.z)};
    *this = FromMinMax(lo, hi);
}

} // namespace tavi
