/*
 * Checks the random generator through seeded runs: which ends of a range can come up, and that a
 * seed fixes the sequence.
 */
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tavi {
namespace {

TEST(RandomTest, IntegerRangeExcludesUpperBound) {
    RandomState r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(6, 10);
        ASSERT_GE(v, 6);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // Half-open range: 2000 draws must produce all four values, while 10 is ruled out above.
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9}));
    EXPECT_EQ(r.range(3, 3), 3);
    for (int i = 0; i < 200; ++i) {
        const int v = r.range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomState r(11);
    // Each starts at the opposite end, so samples pull them outwards.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = r.value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::initState(42);
    const int a = Random::range(0, 1000);
    const float b = Random::value();
    // Seeding again rewinds the shared generator, so the calls below must repeat the same order:
    // range, then value.
    Random::initState(42);
    EXPECT_EQ(Random::range(0, 1000), a);
    EXPECT_EQ(Random::value(), b);
    RandomState x(1), y(2);
    EXPECT_NE(x.nextU32(), y.nextU32());
}

} // namespace
} // namespace tavi
