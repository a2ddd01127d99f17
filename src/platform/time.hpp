#pragma once
// Frame and game time, as the components read them.

#include <cstdint>

namespace tavi {

struct TimeState {
    // Seconds of the current frame, scaled.
    float deltaTime = 0;
    // Game time since start (scaled) and real time since start, in seconds.
    double time = 0;
    double realTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace Time {

inline constexpr float kFixedDeltaTime = 0.02f;

// During a fixed step this is the fixed step time.
float deltaTime();
float fixedDeltaTime();
float time();
float realtimeSinceStartup();
float timeScale();
std::int64_t frameCount();

// The engine's clock; only the engine and tests write it.
TimeState& state();

} // namespace Time
} // namespace tavi
