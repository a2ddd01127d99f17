#pragma once
// The air box's close-up: the box's hexagonal front with its seven nodes
// and the balls (AirBallController). When every ball stands on its own
// node the white hexagon lights, the front slides up and the air gem behind
// it can be taken. A press on a ball never closes the close-up on its
// release; any other tap does (and takes the gem when it is on it).

#include "interaction/puzzle_bg.hpp"

#include "platform/ref.hpp"

#include <vector>

namespace tavi {

class AudioSource;

class AirPuzzleController : public PuzzleBG {
public:
    static constexpr float kFrontRise = 19;
    // The grab sound: the close-up's own audio source.
    AudioSource* stoneSound = nullptr;
    std::vector<Ref<SceneObject>> balls;
    Ref<SceneObject> whiteHexagon;
    bool stoneBeingMoved = false;
    bool puzzleCompleted = false;
    Ref<SceneObject> airGem;
    Ref<SceneObject> airPuzzleFront;

    bool PuzzleCorrect() const;
    Sequence FinalizePuzzle();

protected:
    void onFirstFrame() override;
    // Nothing is taken while the box opens: not even the close control.
    bool acceptsTaps() const override { return !opening_; }
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    void setBoxCollidersEnabled(bool enabled);
    void showOpened();
    bool opening_ = false;
};

} // namespace tavi
