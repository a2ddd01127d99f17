#pragma once
// Keeps where a floating tile map started; its float values are set in the
// scene for a bobbing that is not drawn, and nothing moves it.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class TileFloat : public Component {
public:
    float amplitude = 1;
    float phaseShift = 0;
    float frequency = 2;
    Vec3 originalPos;
    Vec3 pos;

protected:
    void start() override;
};

} // namespace tavi
