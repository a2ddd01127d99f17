/*
 * Keeps one process-wide clock record, created on first use, and answers the read functions from
 * it; deltaTime() switches to the constant step while inFixedStep is set.
 */
#include "platform/time.hpp"

namespace tavi::Time {

TimeState& state() {
    static TimeState s;
    return s;
}

float deltaTime() { return state().inFixedStep ? kFixedDeltaTime : state().deltaTime; }
float fixedDeltaTime() { return kFixedDeltaTime; }
float time() { return static_cast<float>(state().time); }
float realtimeSinceStartup() { return static_cast<float>(state().realTime); }
float timeScale() { return state().timeScale; }
std::int64_t frameCount() { return state().frameCount; }

} // namespace tavi::Time
