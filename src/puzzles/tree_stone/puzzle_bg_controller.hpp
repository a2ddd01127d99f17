#pragma once
// The close-up of the tree stone's face and its rule: a tap flips a dot;
// when exactly the dots in whiteDots are white the close-up closes by
// itself, the stone in the world sinks and "TreeStonePuzzle" is saved.
//
// The close-up's first child is the stone's face ("StonePuzzle"); every
// child of the face is a dot named "Dot" and one digit.

#include "interaction/puzzle_bg.hpp"

#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class AudioSource;

class PuzzleBGController : public PuzzleBG {
public:
    // The stone in the world, with a PuzzleStoneController.
    Ref<SceneObject> stonePuzzle;
    SceneObject* stoneLarge = nullptr;
    std::vector<int> whiteDots{1, 2, 4, 6, 7};
    AudioSource* stoneSound = nullptr;
    bool puzzleCorrect = false;

    bool AllDotsCorrect() const;

protected:
    void onFirstFrame() override;
    bool acceptsTaps() const override { return !puzzleCorrect; }
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    Sequence FinalizePuzzle();
};

} // namespace tavi
