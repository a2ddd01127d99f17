/*
 * Steps a 64-bit linear congruential state and scrambles it into 32-bit draws, from which the int
 * and float ranges are derived. The free functions share one generator, so each draw shifts what
 * later callers receive for a given seed.
 */
#include "platform/random.hpp"

namespace tavi {

void RandomState::seed_(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

std::uint32_t RandomState::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Masking with 31 keeps a rotation of 0 from shifting by 32, which is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomState::range(int min, int max) {
    if (min == max) return min;
    const bool reversed = min > max;
    const std::int64_t lo = reversed ? std::int64_t{max} + 1 : min;
    // range(5, 2) gives lo 3 and span 3, hence 3, 4 or 5.
    const auto span = static_cast<std::uint64_t>((reversed ? std::int64_t{min} + 1 : max) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = nextU32();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float RandomState::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomState::range(float min, float max) {
    const float v = min + (max - min) * value();
    return v > max && max >= min ? max : v;
}

namespace Random {
RandomState& shared() {
    static RandomState state;
    return state;
}
void initState(std::uint64_t seed) { shared() = RandomState(seed); }
int range(int min, int max) { return shared().range(min, max); }
float range(float min, float max) { return shared().range(min, max); }
float value() { return shared().value(); }
} // namespace Random

} // namespace tavi
