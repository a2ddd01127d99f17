#pragma once
// Makes a sprite's colour swing without end: 2 s from originalColor to
// newColor, 2 s back (the portals' light).

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class SpriteRenderer;

class ChangeColour : public Component {
public:
    static constexpr float kRate = 0.5f;

    SpriteRenderer* objectRenderer = nullptr;
    Rgba originalColor;
    Rgba newColor;

protected:
    void start() override;
    // A per-frame step rather than a routine, so that a component after it
    // on the object (an animator driving the alpha) has the last word.
    void update() override;

private:
    float t_ = 0;
    bool towardsNew_ = true;
};

} // namespace tavi
