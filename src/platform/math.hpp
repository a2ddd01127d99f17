#pragma once
// Vectors, colours and the small helpers every component uses.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavi {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Moves current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Equal up to float rounding at the values' own scale.
bool Approximately(float a, float b);

// atan2 in degrees, in (-180, 180].
inline float Atan2Deg(float y, float x) { return std::atan2(y, x) * kRadToDeg; }
// The angle as rotations read back: in [0, 360).
float Angle360(float degrees);
// Signed shortest difference from a to b, in [-180, 180).
float DeltaAngle(float a, float b);

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero for a (near) zero vector. Inline: the queries
    // take one per hit.
    Vec2 normalized() const {
        const float len = magnitude();
        return len > 1e-5f ? *this / len : Vec2{};
    }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vec2 a, Vec2 b);
float Distance(Vec2 a, Vec2 b);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const;
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Distance(Vec3 a, Vec3 b);
Vec3 Scale(Vec3 a, Vec3 b);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Spherical interpolation: the direction turns by angle, the length changes
// linearly; t is clamped to 0..1.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

// A colour with float channels in 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;
    constexpr Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
};
Rgba Lerp(Rgba a, Rgba b, float t);

// A colour with 8-bit channels; its interpolation truncates toward zero.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Rgba c);
    Rgba toRgba() const;
};
Rgba8 Lerp(Rgba8 a, Rgba8 b, float t);

// Affine transform: a 3x3 linear part (row-major) and a translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    // Scale first, then rotate (about z, then x, then y, in degrees), then translate.
    static Affine TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    // Inverse; a singular transform (a zero scale) gives the identity's translation-only inverse.
    Affine inverse() const;
};

// Axis-aligned box in the x-y plane (z carried along for world bounds).
struct Bounds {
    Vec3 center, extents;

    static Bounds FromMinMax(Vec3 min, Vec3 max);
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains2D(Vec2 p) const;
    bool intersects2D(const Bounds& o) const;
    void encapsulate(Vec3 p);
};

} // namespace tavi
