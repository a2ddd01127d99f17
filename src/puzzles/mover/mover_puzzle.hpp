#pragma once
// One tracing disc of the mover close-up: a ring of eight indicators, each
// with a white dot, and eight arc pieces between them. A press on an
// indicator starts a trace; sliding round the ring clockwise or
// counter-clockwise lays arcs behind the finger and lights the dots of the
// indicators passed. A release after the trace has advanced ends the
// attempt; it is right when the required dots are lit and the forbidden
// ones dark.
//
// The zone under the finger comes from its angle about the screen's centre,
// so the discs must be centred on the screen (the close-up opens over the
// view). Indicator 0 is at the top, the numbers growing clockwise; arc j
// joins indicator j and j + 1.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <array>
#include <vector>

namespace tavi {

class MoverPuzzleBG;

class MoverPuzzle : public Component {
public:
    static constexpr int kPoints = 8;
    // Nearer than this (world units) to an indicator, a press starts a trace.
    static constexpr float kStartReach = 1.4f;
    // Arcs lie at this radius in the disc's own units.
    static constexpr float kArcRadius = 6;

    int subPuzzleNum = 1;
    Ref<SceneObject> puzzleController;
    std::array<Ref<SceneObject>, kPoints> indicators;
    std::array<Ref<SceneObject>, kPoints> segments;
    std::array<Ref<SceneObject>, kPoints> whiteDots;
    std::array<Ref<SceneObject>, kPoints> segmentMasks;
    int currIndicatorNum = -1;
    Ref<SceneObject> currIndicator;
    bool dragStartedAtIndicator = false;
    int activeSegment = -1;
    Ref<SceneObject> startIndicator;
    int startIndicatorNum = -1;
    bool stopCircling = false;
    bool draggingRight = false;
    bool draggingLeft = false;
    SpriteRef segmentLeft;
    SpriteRef segmentRight;
    int angleCorrection = 90;
    std::vector<int> correctActiveDotSequence;
    std::vector<int> correctInactiveDotSequence;
    Ref<MoverPuzzleBG> moverBGCode;

    // The zone of a pointer at that angle (degrees, about the screen's
    // centre): an indicator 0..7 or a segment 1..8.
    struct Zone {
        int indicator = -1;
        int segment = -1;
    };
    static Zone ZoneAt(float angle);

    // The dots lit now, by number.
    std::vector<int> litDots() const;

protected:
    void start() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void validate(SceneCheck& check) const override;

private:
    void dragStep(float angle, Vec2 towardPointer);
    void chooseDirection(bool clockwise);
    void snap();
    void showPreviousDot();
    void showDot(int i, bool shown);
    void sendAway(int arc, Vec3 where, bool world);
    void hideAll();
};

} // namespace tavi
