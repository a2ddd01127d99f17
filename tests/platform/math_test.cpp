/*
 * Checks vectors, colours, angles, affine transforms and bounds against values small enough to
 * work out by hand. Each test builds its own inputs and shares nothing with the others but the
 * comparison helper, so they can run in any order. Components that go through trigonometry are
 * compared within a tolerance, while packed colours and box corners must match with EXPECT_EQ.
 */
#include "platform/math.hpp"

#include <gtest/gtest.h>

namespace tavi {
namespace {

// Compares each component on its own, so a failure names the axis that is off. The tolerance is
// absolute and does not scale with the size of the vectors.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, SlerpTurnsDirectionByAngleAndLengthLinearly) {
    // Quarter turn from x to y, length 2 to 4: halfway is at 45 degrees with length 3.
    const Vec3 mid = Slerp({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Atan2Deg(mid.y, mid.x), 45.0f, 1e-3f);
    expectNear(Slerp({2, 0, 0}, {0, 4, 0}, 0), {2, 0, 0});
    expectNear(Slerp({2, 0, 0}, {0, 4, 0}, 1), {0, 4, 0});
    expectNear(Slerp({2, 0, 0}, {0, 4, 0}, 7), {0, 4, 0});  // clamped
    // Same direction: plain length change; opposite: still unit-speed rotation, length kept.
    expectNear(Slerp({1, 1, 0}, {3, 3, 0}, 0.5f), {2, 2, 0});
    // Opposite directions leave the plane of rotation open, so only the length is checked. A
    // linear blend would pass through zero here.
    EXPECT_NEAR(Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).magnitude(), 1.0f, 1e-4f);
    // From a zero vector the result is the linear blend.
    expectNear(Slerp({0, 0, 0}, {0, 4, 0}, 0.25f), {0, 1, 0});
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    // The distance is 5, so a step of 1 covers a fifth of (3, 4). Steps of 5 and 50 must both land
    // on the target itself.
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 1), (Vec3{0.6f, 0.8f, 0}));
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 5), (Vec3{3, 4, 0}));
    EXPECT_EQ(MoveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 50), (Vec3{3, 4, 0}));
    EXPECT_EQ(MoveTowards(Vec2{1, 1}, Vec2{1, 1}, 0.1f), (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -2.0f, 0.5f), -0.5f);
}

TEST(MathTest, EightBitLerpTruncates) {
    const Rgba8 a{0, 10, 255, 255}, b{255, 11, 0, 0};
    const Rgba8 half = Lerp(a, b, 0.5f);
    EXPECT_EQ(half.r, 127);  // 127.5 truncated
    EXPECT_EQ(half.g, 10);   // 10.5 truncated
    EXPECT_EQ(half.b, 127);  // 255 - 127.5 = 127.5
    EXPECT_EQ(Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    // Conversion from floats rounds where Lerp truncates: 0.5 * 255 = 127.5 becomes 128 here, but
    // 127 above.
    EXPECT_EQ(Rgba8::From({1, 0, 0.5f, 1}), (Rgba8{255, 0, 128, 255}));
}

TEST(MathTest, AnglesReadBackInZeroTo360) {
    struct Case {
        float in, out;
    } cases[] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-360, 0}, {359.5f, 359.5f}, {-0.0001f, 359.9999f}};
    for (auto c : cases) EXPECT_NEAR(Angle360(c.in), c.out, 1e-3f) << c.in;
    EXPECT_NEAR(Atan2Deg(1, 0), 90, 1e-4f);
    EXPECT_NEAR(Atan2Deg(0, -1), 180, 1e-4f);
    EXPECT_NEAR(Angle360(Atan2Deg(-1, 0)), 270, 1e-4f);
    // The result is the shorter signed turn: from 350 to 10 is +20 across zero, not -340.
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-4f);
}

TEST(MathTest, RotationAboutXSquashesInY) {
    // Tilting a sprite 60 degrees about x halves its on-screen height.
    const Affine a = Affine::TRS({0, 0, 0}, {60, 0, 0}, {1, 1, 1});
    const Vec3 top = a.transformPoint({0, 1, 0});
    EXPECT_NEAR(top.y, 0.5f, 1e-5f);
    EXPECT_NEAR(top.x, 0.0f, 1e-5f);
    // About y the width squashes.
    EXPECT_NEAR(Affine::TRS({}, {0, 60, 0}, {1, 1, 1}).transformPoint({1, 0, 0}).x, 0.5f, 1e-5f);
}

TEST(MathTest, AffineComposeAndInverse) {
    const Affine parent = Affine::TRS({5, -2, 1}, {0, 0, 90}, {2, 2, 1});
    const Affine child = Affine::TRS({1, 0, 0}, {10, 20, 30}, {1, 3, 1});
    // The right-hand factor is applied first, as the next check spells out.
    const Affine world = parent * child;
    const Vec3 p{0.3f, -0.7f, 0.2f};
    expectNear(world.transformPoint(p), parent.transformPoint(child.transformPoint(p)));
    expectNear(world.inverse().transformPoint(world.transformPoint(p)), p);
    // Z rotation by 90: x axis goes to y.
    expectNear(parent.transformVector({1, 0, 0}), {0, 2, 0});
}

TEST(MathTest, BoundsContainAndIntersect) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 1, 0});
    EXPECT_TRUE(b.contains2D({2, 1}));
    EXPECT_FALSE(b.contains2D({2.01f, 0.5f}));
    b.encapsulate({-1, 3, 0});
    EXPECT_EQ(b.min(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(b.max(), (Vec3{2, 3, 0}));
    // Touching at the single corner (2, 3) counts as intersecting.
    EXPECT_TRUE(b.intersects2D(Bounds::FromMinMax({2, 3, 0}, {4, 4, 0})));
    EXPECT_FALSE(b.intersects2D(Bounds::FromMinMax({2.1f, 0, 0}, {4, 4, 0})));
}

} // namespace
} // namespace tavi
