#pragma once
// The organ close-up in the cathedral: three rows of five pipes side by
// side, one on screen at a time, slid left and right by the "Prev" and
// "Next" arrows. In each row at most one pipe is lit. When in every row the
// pipe lit last is the row's one right pipe (named with "CORRECT") and still
// lit, the organ is solved: the row on screen flies up, the cover before the
// gem slides aside and the water gem can be taken.
//
// A release walks what lies under the pointer: an arrow slides the rows, the
// gem is taken, a pipe of the row on screen is tapped; a release on the
// background ("OrganPuzzleBG") beside the organ's body ("OrganBack") fades
// the notes out and closes the close-up.

#include "interaction/puzzle_bg.hpp"

#include "platform/class_state.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <array>
#include <string>
#include <vector>

namespace tavi {

class AudioSource;
class Inventory;
class OrganPipe;
class SpriteRenderer;

class OrganPuzzleController : public PuzzleBG {
public:
    static constexpr int kRows = 3;
    static constexpr Rgba kPressedTint{0.8f, 0.8f, 0.8f, 0.6588235f};

    // The row on screen.
    static inline ClassField<int> currSubPuzzle{1};
    // Per row, the note of its lit pipe.
    static inline ClassField<std::array<Ref<AudioSource>, kRows>> activePipes{};

    // The rows from left to right; each has five pipes as its children.
    std::vector<Ref<SceneObject>> subPuzzles;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    Ref<SpriteRenderer> arrowLeft;
    Ref<SpriteRenderer> arrowRight;
    Ref<SceneObject> gemCover;
    Ref<SceneObject> gem;

    bool animatingSubPuzzles = false;
    bool puzzleFinished = false;
    bool revealGemOnStartUp = false;
    bool blockClicks = false;
    std::array<bool, kRows> correctTunes{};
    std::vector<Vec3> originalPositions;
    std::vector<AudioSource*> pipeAudioSources;
    Ref<Inventory> inventoryInstance;
    Rgba greyColor;
    Rgba whiteColor = kPressedTint;

    // Every pipe's note from its start, at the volume it has (the lit ones are heard).
    void PlayAllNotes();
    void StopLoopingNotes();
    // "right" shows the next row, anything else the previous one.
    void ArrowPressed(const std::string& direction);
    void MuteCurrentPipe();
    void ShowBothArrows();

    Sequence FadeToWhite(SpriteRenderer* sprite);
    Sequence FadeToGrey(SpriteRenderer* sprite);
    Sequence PuzzleCorrect(bool waiting);
    Sequence AnimateSubPuzzles(std::string direction, int index);
    Sequence ChangeVolume(int index, float oldVolume, float newVolume);
    Sequence StopAllNotes(bool hidePuzzle);

    // The reward runs from the solution until the cover has slid aside.
    bool rewarding() const { return rewarding_; }

protected:
    void onCreate() override;
    void onOpen() override;
    bool acceptsTaps() const override;
    bool onRelease(const std::vector<SceneObject*>& hits) override;
    void onFrame() override;
    void onValidate(SceneCheck& check) const override;

private:
    void pipeTapped(OrganPipe& pipe);
    void tint(SpriteRenderer* sprite, bool white);
    Sequence Tint(SpriteRenderer* sprite, Rgba from, Rgba to);
    std::vector<OrganPipe*> pipesOf(int row) const;

    bool rewarding_ = false;
    SequenceId leftTint_ = 0;
    SequenceId rightTint_ = 0;
};

} // namespace tavi
