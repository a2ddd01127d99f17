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

private:
    Sequence Swing();
};

} // namespace tavi
