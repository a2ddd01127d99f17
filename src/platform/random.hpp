#pragma once
// The game's random source: a small seeded generator (PCG32) so that runs
// with the same seed are the same on every platform.

#include <cstdint>

namespace tavi {

class RandomState {
public:
    explicit RandomState(std::uint64_t seed = 0x853c49e6748fea9bULL) { seed_(seed); }

    std::uint32_t nextU32();
    // [min, max): max excluded; min when the range is empty; for min > max a
    // value in (max, min].
    int range(int min, int max);
    // [min, max]: both ends included.
    float range(float min, float max);
    // [0, 1], both ends included.
    float value();

private:
    void seed_(std::uint64_t seed);
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

// The shared generator the components use.
namespace Random {
void initState(std::uint64_t seed);
int range(int min, int max);
float range(float min, float max);
float value();
RandomState& shared();
} // namespace Random

} // namespace tavi
