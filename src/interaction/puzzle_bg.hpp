#pragma once
// The base of every close-up overlay: a full-screen sprite with the puzzle's
// parts as children. It covers the screen whatever its shape, hides itself
// when the scene starts and closes through HidePuzzle, which also releases
// the interaction lock.
//
// Subclasses run the base steps by name in their own: PuzzleBG::awake(),
// PuzzleBG::onEnable() and PuzzleBG::start(), PuzzleBG::update() unless their
// puzzle reads taps on the background by a rule of its own, and
// PuzzleBG::addFields(f) first in their scene-file registration.

#include "platform/component.hpp"

namespace tavi {

class SpriteRenderer;
template <class C>
class FieldList;

class PuzzleBG : public Component {
public:
    SpriteRenderer* bgSprite = nullptr;
    // The width : height the overlay's art is composed for.
    float ratio = 1.7777777f;
    bool hideOnStart = true;

    // Closes the overlay and frees Tavi at the end of the frame.
    void HidePuzzle();

    // The fields every overlay takes from the scene.
    template <class C>
    static void addFields(FieldList<C>& f) {
        f.add("ratio", &PuzzleBG::ratio).add("hideOnStart", &PuzzleBG::hideOnStart);
    }

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    // A release on the background (an object of the overlay named with "BG")
    // that touches none of the puzzle's own parts closes the overlay. The
    // release that opened it never does.
    void update() override;
};

} // namespace tavi
