#pragma once
// The close-up of the ferry's control post: five nested discs, the four
// outer ones tracing puzzles (MoverPuzzle 1 to 4 from the front), the
// innermost a plain panel, and the ferry's four arrows. An ended attempt on
// the front disc makes it grow and fade, and the discs behind grow forward.
// After the fourth, if every disc has been right at least once, the puzzle
// is solved and the arrows light; otherwise all discs come back.
//
// Presses and releases on objects named with "MoverArrow" go to their
// MovingIslandButtons; a tap on the background alone closes the close-up.

#include "interaction/puzzle_bg.hpp"

#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>

namespace tavi {

class MoverPuzzleBG : public PuzzleBG {
public:
    static constexpr int kDiscs = 5;
    static constexpr int kTracingDiscs = 4;
    // A disc's arcs draw at this order and the sixteen above it, their masks
    // paired with them; the dots above those.
    static constexpr int kArcOrderBase = 62;

    std::array<Ref<SceneObject>, kDiscs> subPuzzles;
    std::array<Vec3, kDiscs> originalSubPuzzleScales{};
    std::array<bool, kTracingDiscs> subPuzzlesCorrect{};
    bool allSubPuzzlesCorrect = false;
    // Discs grow forward; presses are refused meanwhile.
    bool animatingStage = false;

    // An attempt on disc n (1 to 4) has ended.
    void SubpuzzleCompleted(int subPuzzleNum);

protected:
    void onFirstFrame() override;
    bool acceptsTaps() const override { return !animatingStage; }
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    Sequence FadeOut(int disc);
    Sequence Grow(int disc, Vec3 to);
    Sequence BringBack(int disc);
    void bringAllBack();
    bool pressedOnPart_ = false;
};

// Every sprite of the disc and its parts.
void TintDisc(SceneObject& disc, Rgba colour);

} // namespace tavi
