/*
 * Runs the ball's close-up from press to release. onFrame looks for a press on the ball, marks it
 * in ballDragged and passes the first drag step to BallController. onRelease reads and clears that
 * mark, then decides whether the close-up stays open. Once BallController::puzzleSolved is set,
 * neither taps nor new grabs are accepted.
 */
#include "puzzles/lake_ball/ball_puzzle_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "puzzles/lake_ball/ball_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {
namespace {
bool hitNamed(const std::vector<SceneObject*>& hits, const char* name) {
    return std::any_of(hits.begin(), hits.end(), [name](const SceneObject* o) { return o->name() == name; });
}
} // namespace

// Hidden on the first frame whatever hideOnStart says.
void BallPuzzleController::onFirstFrame() {
    stoneSound = object().getComponent<AudioSource>();
    object().setActive(false);
}

bool BallPuzzleController::acceptsTaps() const { return !BallController::puzzleSolved; }

bool BallPuzzleController::onRelease(const std::vector<SceneObject*>& hits) {
    // The mark is cleared on each release, whatever was hit. A drag that began on the ball and
    // ends over the background therefore leaves the close-up open.
    const bool dragged = std::exchange(ballDragged, false);
    if (dragged || hitNamed(hits, "BallPuzzleBack")) return true;
    if (hitNamed(hits, "BallPuzzleBG")) HidePuzzle();
    return false;
}

void BallPuzzleController::onFrame() {
    if (!BallController::puzzleSolved && !InteractionController::interactionJustStarted &&
        Input::getMouseButtonDown(0)) {
        for (SceneObject* o : hitsUnderPointer()) {
            if (o->name() != "Ball") continue;
            auto* ball = o->getComponent<BallController>();
            if (!ball) continue;
            ballDragged = true;
            if (stoneSound) stoneSound->play();
            ball->DragStep(Input::pointerWorldPoint());
        }
    }
    // The tap that opened the close-up is never a tap inside it.
    InteractionController::interactionJustStarted = false;
}

// The object names are part of the logic: onRelease and onFrame find the background, panel and
// ball by these exact strings, so a renamed object would no longer react.
void BallPuzzleController::onValidate(SceneCheck& check) const {
    if (object().name() != "BallPuzzleBG") check.problem("", "the lake's close-up is named \"BallPuzzleBG\"");
    const SceneObject* panel = object().find("BallPuzzleBack");
    if (!panel) {
        check.problem("", "needs its panel \"BallPuzzleBack\"");
        return;
    }
    const SceneObject* ball = panel->find("Ball");
    if (!ball || !ball->getComponent<BallController>())
        check.problem("", "the panel needs its \"Ball\", with a BallController");
}

namespace {
const ComponentRegistration<BallPuzzleController, PuzzleBG> registration{"BallPuzzleController"};
} // namespace

} // namespace tavi
