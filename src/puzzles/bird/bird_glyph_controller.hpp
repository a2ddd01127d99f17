#pragma once
// The glyphs the bird reveals once it stands on its marks: its children,
// each with a sprite, fading in one after another with the reveal's sound.
// Once "BirdPuzzle" is saved they keep the look the scene gives them.

#include "platform/component.hpp"

#include <vector>

namespace tavi {

class BirdGlyphController : public Component {
public:
    std::vector<SceneObject*> birdGlyphs;
    bool glyphsRevealed = false;

    // Fades obj's sprite from its alpha to aValue over aTime seconds, ending exactly there.
    static Sequence FadeTo(float aValue, float aTime, SceneObject& obj);

protected:
    void awake() override;
    void update() override;

private:
    Sequence Reveal();
};

} // namespace tavi
