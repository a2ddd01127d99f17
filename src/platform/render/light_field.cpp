/*
 * Gathers a frame's lights and sums them at any world point. Global lights fold into one running
 * colour, while point lights are kept in a list that each query walks. A frame starts with
 * clear(), then add() for each light, then the queries.
 */
#include "platform/render/light_field.hpp"

#include <algorithm>
#include <limits>

namespace tavi {
namespace {
Rgba strengthOf(const Light2D& light) {
    const float i = std::max(light.intensity, 0.0f);
    return {std::max(light.color.r, 0.0f) * i, std::max(light.color.g, 0.0f) * i,
            std::max(light.color.b, 0.0f) * i, 1};
}
} // namespace

void LightField::clear() {
    global_ = {0, 0, 0, 1};
    points_.clear();
}

// Position and strength are fixed here, but the radii and falloff are read through the stored
// pointer at each query, so the light must outlive its entry.
void LightField::add(const Light2D& light, Vec2 worldPosition) {
    const Rgba s = strengthOf(light);
    if (light.type == Light2D::Type::Global) {
        global_ = {global_.r + s.r, global_.g + s.g, global_.b + s.b, 1};
    } else if (light.outerRadius > 0 && (s.r > 0 || s.g > 0 || s.b > 0)) {
        points_.push_back({&light, worldPosition, s});
    }
}

Rgba LightField::at(Vec2 world) const {
    Rgba sum = global_;
    for (const PointLight& p : points_) {
        const float a = p.light->attenuation(Distance(world, p.position));
        sum.r += p.strength.r * a;
        sum.g += p.strength.g * a;
        sum.b += p.strength.b * a;
    }
    // Clamped only after the whole sum, so the order of the lights cannot matter beyond rounding.
    return {Clamp01(sum.r), Clamp01(sum.g), Clamp01(sum.b), 1};
}

float LightField::narrowestFadeOver(Vec2 min, Vec2 max) const {
    float narrowest = std::numeric_limits<float>::infinity();
    for (const PointLight& p : points_) {
        // The point of the box closest to the light: if even that is out of reach, the whole box
        // is. Needs min <= max on both axes.
        const Vec2 nearest{std::clamp(p.position.x, min.x, max.x),
                           std::clamp(p.position.y, min.y, max.y)};
        if (Distance(nearest, p.position) < p.light->outerRadius)
            narrowest =
                std::min(narrowest, std::max(p.light->outerRadius - p.light->innerRadius, 0.0f));
    }
    return narrowest;
}

} // namespace tavi
