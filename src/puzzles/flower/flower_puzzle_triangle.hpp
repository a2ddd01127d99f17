#pragma once
// One of a flower dot's two triangles ("Up" steps the dot's colour back,
// "Down" on). Half seen at rest, fully while a finger is on it, and all of
// them light up when the flower is right.

#include "platform/component.hpp"

namespace tavi {

class SpriteRenderer;

class FlowerPuzzleTriangle : public Component {
public:
    static constexpr float kRestAlpha = 0.5f;

    SpriteRenderer* trinagleRenderer = nullptr;

    void HighlightTriangle();
    void UnHighlightTriangle();
    void FadeTriangleFinal();

protected:
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    Sequence Fade(float from, float to, float rate);
    SpriteRenderer* renderer();

    SequenceId fade_ = 0;
};

} // namespace tavi
