#pragma once
// The spinner's close-up ("SpinnerBG"): the dial in the middle of a plate.
// A press on the dial's front marks the press as a turn; a release closes
// the close-up when it lands on the background and the press was no turn,
// so a turn never closes it wherever the finger is lifted. While the dial
// spins away after the code nothing closes it.

#include "interaction/puzzle_bg.hpp"

namespace tavi {

class SpinnerController;

class SpinningPuzzleBG : public PuzzleBG {
public:
    // The press under way began on the dial.
    bool hitPuzzle = false;

protected:
    void onFirstFrame() override;
    bool acceptsTaps() const override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    SpinnerController* dial_ = nullptr;
};

} // namespace tavi
