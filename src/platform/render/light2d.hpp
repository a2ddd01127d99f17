#pragma once
// A 2D light for lit sprites and tile maps. A global light shines equally
// everywhere; a point light shines at full strength within innerRadius of its
// object's world position (x and y) and fades smoothly to nothing at
// outerRadius. Radii are world units and ignore the object's scale.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class Light2D : public Component {
public:
    enum class Type { Global, Point };

    Type type = Type::Point;
    // Only red, green and blue count; alpha is ignored.
    Rgba color{1, 1, 1, 1};
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 1;
    // Shapes the fade between the radii: 1 is the plain smooth ramp, larger
    // values darken the outer part sooner, smaller ones keep it bright longer.
    float falloff = 1;

    // How much of the light reaches a point at this distance: 1 for a global
    // light; for a point light 1 within innerRadius, 0 from outerRadius on.
    float attenuation(float distance) const;
};

} // namespace tavi
