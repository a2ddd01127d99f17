#pragma once
// The close-up of the tree stone's face and its rule: a tap flips a dot;
// when exactly the dots in whiteDots are white the close-up closes by
// itself, the stone in the world sinks and "TreeStonePuzzle" is saved.
//
// The close-up's first child is the stone's face ("StonePuzzle"); every
// child of the face is a dot named "Dot" and one digit.

#include "interaction/puzzle_bg.hpp"

#include <vector>

namespace tavi {

class AudioSource;

class PuzzleBGController : public PuzzleBG {
public:
    // The stone in the world, with a PuzzleStoneController.
    SceneObject* stonePuzzle = nullptr;
    SceneObject* stoneLarge = nullptr;
    std::vector<int> whiteDots{1, 2, 4, 6, 7};
    AudioSource* stoneSound = nullptr;
    bool puzzleCorrect = false;

    bool AllDotsCorrect() const;

protected:
    void start() override;
    // Reads taps on the dots itself; it does not run PuzzleBG::update().
    void update() override;

private:
    Sequence FinalizePuzzle();
    // Handles a released tap; true when it used up this frame.
    bool tapped();
};

} // namespace tavi
