#pragma once
// One dot of the flower close-up: it shows one of its six colours (the
// sprites of dotColours, in stepping order, each name ending in the
// colour's letter) and steps back and forth through them, wrapping round.
// Its two triangles, "Up" and "Down", are its children.

#include "platform/component.hpp"
#include "platform/sprite.hpp"

#include <vector>

namespace tavi {

class SpriteRenderer;

class FlowerPuzzleDot : public Component {
public:
    static constexpr std::size_t kColours = 6;

    SpriteRenderer* dotRenderer = nullptr;
    std::vector<SpriteRef> dotColours;

    void PrevDot();
    void NextDot();
    bool HasWhiteDot() const { return true; }
    // The letter the shown colour's picture ends with, or 0 when none shows.
    char ColourLetter() const;

protected:
    void start() override;
    void validate(SceneCheck& check) const override;

private:
    SpriteRenderer* renderer();
    // The index of the shown colour in dotColours, or none.
    std::size_t shownIndex();
};

} // namespace tavi
