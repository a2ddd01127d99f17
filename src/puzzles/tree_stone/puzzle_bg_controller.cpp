/*
 * Runs the stone puzzle's close-up: taps flip dots, and a check made each frame compares all dots
 * with whiteDots. The first full match sets puzzleCorrect, which refuses further taps and lets
 * FinalizePuzzle() start only once. That sequence sets the stone in the world sinking and then
 * completes the puzzle, leaving Tavi held until the stone's own slide ends.
 */
#include "puzzles/tree_stone/puzzle_bg_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/tree_stone/puzzle_stone_controller.hpp"
#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr double kBeforeTheStoneSinks = 0.7;
} // namespace

void PuzzleBGController::onFirstFrame() {
    if (object().childCount() > 0) stoneLarge = &object().child(0);
    stoneSound = object().getComponent<AudioSource>();
}

// The first dot hit flips and uses up the tap; the face between dots keeps
// the close-up open; only the background alone closes it.
bool PuzzleBGController::onRelease(const std::vector<SceneObject*>& hits) {
    bool background = false;
    bool face = false;
    for (SceneObject* o : hits) {
        // An object named like a dot but without a StonePuzzleDot is passed over, and the search
        // goes on with the next hit.
        if (o->name().starts_with("Dot")) {
            if (auto* dot = o->getComponent<StonePuzzleDot>()) {
                if (stoneSound) stoneSound->play();
                dot->ChangeDot();
                return true;
            }
        } else if (o->name() == "StonePuzzleBG") {
            background = true;
        } else if (o->name() == "StonePuzzle") {
            face = true;
        }
    }
    // The face is tested first because a tap on it can hit the background behind it as well, and
    // that must not close the close-up.
    if (face) return true;
    if (background) HidePuzzle();
    return false;
}

// The tap that opened the close-up is never a tap inside it.
void PuzzleBGController::onFrame() {
    InteractionController::interactionJustStarted = false;
    if (!puzzleCorrect && AllDotsCorrect()) {
        // Set at once, so the pattern cannot be changed during the wait before the stone sinks.
        puzzleCorrect = true;
        startSequence(FinalizePuzzle());
    }
}

// Each child must be white exactly when its number is in whiteDots: a white Dot3 fails just as a
// black Dot4 does. A child without a number must not be white. Before onFirstFrame() has found the
// face the answer is false.
bool PuzzleBGController::AllDotsCorrect() const {
    if (!stoneLarge) return false;
    for (std::size_t i = 0; i < stoneLarge->childCount(); ++i) {
        const SceneObject& child = stoneLarge->child(i);
        const auto* dot = child.getComponent<StonePuzzleDot>();
        const bool white = dot && dot->HasWhiteDot();
        const auto n = StonePuzzleDot::NumberOf(child);
        const bool mustBeWhite = n && std::find(whiteDots.begin(), whiteDots.end(), *n) != whiteDots.end();
        if (white != mustBeWhite) return false;
    }
    return true;
}

Sequence PuzzleBGController::FinalizePuzzle() {
    co_await seconds(kBeforeTheStoneSinks);
    if (stonePuzzle) {
        for (AudioSource* source : stonePuzzle->getComponents<AudioSource>()) source->play();
        // The slide is started by the stone's own component and so does not run as a sequence of
        // this close-up, which is about to close.
        if (auto* stone = stonePuzzle->getComponent<PuzzleStoneController>()) stone->SlideStoneDown();
    }
    // The stone frees Tavi when it is down.
    CompletePuzzle(ProgressKeys::kTreeStonePuzzle, AfterCompletion::KeepTaviHeld);
}

void PuzzleBGController::onValidate(SceneCheck& check) const {
    if (!stonePuzzle || !stonePuzzle->getComponent<PuzzleStoneController>())
        check.problem("stonePuzzle", "must name the stone in the world, with a PuzzleStoneController");
    if (object().childCount() == 0) {
        check.problem("", "the stone's face must be the close-up's first child");
        return;
    }
    const SceneObject& face = object().child(0);
    // AllDotsCorrect() visits every child of the face, so anything else placed there would be
    // judged as a dot that is not white.
    for (std::size_t i = 0; i < face.childCount(); ++i)
        if (!face.child(i).getComponent<StonePuzzleDot>())
            check.problem("", "'" + face.child(i).path() + "' on the stone's face is no dot (it has no StonePuzzleDot)");
}

namespace {
const ComponentRegistration<PuzzleBGController, PuzzleBG> registration{
    "PuzzleBGController",
    [](FieldList<PuzzleBGController>& f) { f.add("stonePuzzle", &PuzzleBGController::stonePuzzle); }};
} // namespace

} // namespace tavi
