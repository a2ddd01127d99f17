#pragma once
// The tree stone in the world. Once its puzzle is solved it sinks 11 units
// into the ground over 4 s and is gone, which opens the way it blocked; on
// later visits it is gone from the start.

#include "platform/component.hpp"

namespace tavi {

class AudioSource;

class PuzzleStoneController : public Component {
public:
    AudioSource* slidingSound = nullptr;

    // Hides the stone's tappable (the face's dots sink with it), plays the sliding sound
    // and starts Slide(). Tavi is freed when the stone is down.
    void SlideStoneDown();
    Sequence Slide();

protected:
    void start() override;
};

} // namespace tavi
