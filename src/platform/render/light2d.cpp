#include "platform/render/light2d.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {

float Light2D::attenuation(float distance) const {
    if (type == Type::Global) return 1;
    if (distance >= outerRadius) return 0;
    if (distance <= innerRadius) return 1;
    const float t = (outerRadius - distance) / (outerRadius - innerRadius);
    const float smooth = t * t * (3 - 2 * t);
    return falloff == 1 ? smooth : std::pow(smooth, std::max(falloff, 0.0f));
}

} // namespace tavi
