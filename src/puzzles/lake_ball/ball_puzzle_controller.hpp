#pragma once
// The lake's close-up: a panel ("BallPuzzleBack") with the ball ("Ball")
// and four dots over a view of the lake ("BallPuzzleBG"). A press on the
// ball grabs it with a scrape; the ball itself (BallController) follows the
// drag and reads the pushes. A tap on the panel beside the ball does
// nothing, a tap on the background closes the close-up; the ball and the
// pushes so far stay as they are.

#include "interaction/puzzle_bg.hpp"

namespace tavi {

class AudioSource;

class BallPuzzleController : public PuzzleBG {
public:
    // The grab sound: the close-up's own audio source.
    AudioSource* stoneSound = nullptr;
    // The press under way began on the ball.
    bool ballDragged = false;

protected:
    void onFirstFrame() override;
    bool acceptsTaps() const override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;
};

} // namespace tavi
