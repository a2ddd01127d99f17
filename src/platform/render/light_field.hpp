#pragma once
// The light of one frame: the scene's live 2D lights summed at a point.

#include "platform/math.hpp"
#include "platform/render/light2d.hpp"

#include <vector>

namespace tavi {

class LightField {
public:
    void clear();
    void add(const Light2D& light, Vec2 worldPosition);

    // The summed colour times intensity times attenuation at a world point,
    // each channel clamped to 0..1 (alpha 1). Black without lights.
    Rgba at(Vec2 world) const;
    // The narrowest fade (outer minus inner radius) of the point lights that
    // reach the box; infinity when none does and the light is the same all over it.
    float narrowestFadeOver(Vec2 min, Vec2 max) const;

private:
    struct PointLight {
        const Light2D* light;
        Vec2 position;
        Rgba strength;
    };
    Rgba global_{0, 0, 0, 1};
    std::vector<PointLight> points_;
};

} // namespace tavi
