#pragma once
// A pentagon picture that turns with the game's time, multiplier × 1.5
// degrees a second.

#include "platform/component.hpp"

namespace tavi {

class RotatingPentagon : public Component {
public:
    SceneObject* objectTransform = nullptr;
    int multiplier = 0;

protected:
    void start() override;
    void update() override;
};

} // namespace tavi
