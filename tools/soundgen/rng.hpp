#pragma once
// The noise source of the generator. Our own (splitmix64) rather than the
// standard library's, whose distributions differ between library versions:
// a definition must give the same bytes on every build.

#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // [-1, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

} // namespace soundgen
