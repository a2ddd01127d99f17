/*
 * Sets the object's x and y scale from the clock each frame; at strength 1 it runs between about
 * 0.967 and 1.033.
 */
#include "effects/periodic_scale.hpp"

#include "effects/pulse.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {

void PeriodicScale::update() {
    const float s = 1 + Pulse::strength * std::sin(Time::time()) / 30;
    object().setLocalScale({s, s, 1});
}

namespace {
const ComponentRegistration<PeriodicScale> registration{"PeriodicScale"};
} // namespace

} // namespace tavi
