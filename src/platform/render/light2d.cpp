/*
 * Works out how strongly a 2D light reaches a given distance, and registers the light's fields
 * under the names that scene files use for them.
 */
#include "platform/render/light2d.hpp"

#include "platform/scene_file/component_types.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {

float Light2D::attenuation(float distance) const {
    if (type == Type::Global) return 1;
    if (distance >= outerRadius) return 0;
    if (distance <= innerRadius) return 1;
    // Both returns above have failed here, so outerRadius is above innerRadius and the divisor is
    // positive. With radii 1 and 3, distance 2.5 gives t = 0.25 and smooth = 0.15625.
    const float t = (outerRadius - distance) / (outerRadius - innerRadius);
    const float smooth = t * t * (3 - 2 * t);
    // A negative falloff counts as 0, which holds full strength right up to outerRadius.
    return falloff == 1 ? smooth : std::pow(smooth, std::max(falloff, 0.0f));
}

namespace {
const ComponentRegistration<Light2D> registration{
    "Light2D", [](FieldList<Light2D>& f) {
        // "type" names the component in scene files.
        f.addEnum("lightType", &Light2D::type,
                  {{"Global", Light2D::Type::Global}, {"Point", Light2D::Type::Point}})
            .add("color", &Light2D::color)
            .add("intensity", &Light2D::intensity)
            .add("innerRadius", &Light2D::innerRadius)
            .add("outerRadius", &Light2D::outerRadius)
            .add("falloff", &Light2D::falloff);
    }};
} // namespace

} // namespace tavi
