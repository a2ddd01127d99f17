/*
 * Takes the box from its first frame to the open gem. The first frame reads the saved progress and
 * removes the controller, shows the box already open or leaves it playable. While it is playable,
 * onFrame asks PuzzleCorrect about the balls and, once they are all in place, saves the result and
 * starts FinalizePuzzle. stoneBeingMoved carries a press seen in onFrame over to onRelease, and
 * opening_ holds taps off while the sequence runs.
 */
#include "puzzles/air/air_puzzle_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pick_up_in_puzzle.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/air/air_ball_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <algorithm>

namespace tavi {
namespace {
// Both the fade and the front's rise take 2 s.
constexpr float kRate = 0.5f;

// Finds the part anywhere in the name, case sensitive, so "Ball", "Gem" and "BG" must not turn up
// in the names of unrelated objects under the pointer.
bool named(const SceneObject* o, const char* part) { return o->name().find(part) != std::string::npos; }

Collider2D* colliderOf(const Ref<SceneObject>& o) { return o ? o->getComponent<Collider2D>() : nullptr; }
} // namespace

void AirPuzzleController::onFirstFrame() {
    stoneSound = object().getComponent<AudioSource>();
    // The gem's record is tested before the box's: with the order swapped, a solved box whose gem
    // is already taken would be shown open with the gem ready again.
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kAirGemFound)) {
        destroy();
    } else if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kAirBoxPuzzleCompleted)) {
        puzzleCompleted = true;
        showOpened();
    }
    object().setActive(false);
}

// A solved box on a later visit: open, the gem ready, and the balls fixed
// where they were saved (on their own nodes).
void AirPuzzleController::showOpened() {
    if (whiteHexagon)
        if (auto* white = whiteHexagon->getComponent<SpriteRenderer>()) white->color = Rgba{1, 1, 1, 1};
    if (Collider2D* gem = colliderOf(airGem)) gem->setEnabled(true);
    if (airPuzzleFront) airPuzzleFront->setPosition(airPuzzleFront->position() + Vec3{0, kFrontRise, 0});
    for (const Ref<SceneObject>& ball : balls)
        if (auto* controller = ball ? ball->getComponent<AirBallController>() : nullptr) {
            // Restoring is the controller's own work, so it has to come before the controller is
            // destroyed.
            controller->RestoreBallPos();
            controller->destroy();
        }
}

// A null ball, or one without its controller, counts as misplaced and keeps the box shut. An empty
// list would count as solved, which is why onValidate reports it.
bool AirPuzzleController::PuzzleCorrect() const {
    return std::all_of(balls.begin(), balls.end(), [](const Ref<SceneObject>& ball) {
        const auto* controller = ball ? ball->getComponent<AirBallController>() : nullptr;
        return controller && controller->IsInRightPlace();
    });
}

bool AirPuzzleController::onRelease(const std::vector<SceneObject*>& hits) {
    // Reads the flag and clears it in one step, so a ball's press shields only its own release and
    // the next tap works normally.
    if (!std::exchange(stoneBeingMoved, false)) {
        bool background = false;
        for (SceneObject* o : hits) {
            if (named(o, "Gem"))
                if (auto* gem = o->getComponent<PickUpInPuzzle>()) gem->PickUpObject();
            if (named(o, "BG")) background = true;
        }
        // Closing waits until the whole hit list has been seen, because the gem may come after the
        // background in it.
        if (background) HidePuzzle();
    }
    return false;
}

void AirPuzzleController::onFrame() {
    if (puzzleCompleted) return;
    if (!InteractionController::interactionJustStarted && Input::getMouseButtonDown(0)) {
        for (const SceneObject* o : hitsUnderPointer())
            if (named(o, "Ball")) {
                stoneBeingMoved = true;
                if (stoneSound) stoneSound->play();
            }
    }
    if (!PuzzleCorrect()) return;
    // Set before the controllers go, so later frames return at the top and neither test the balls
    // again nor start a second opening.
    puzzleCompleted = true;
    for (const Ref<SceneObject>& ball : balls)
        if (auto* controller = ball ? ball->getComponent<AirBallController>() : nullptr) controller->destroy();
    setBoxCollidersEnabled(false);
    // Saved before the animation starts: if the game ends halfway through it, the next visit finds
    // the box solved and goes through showOpened.
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kAirBoxPuzzleCompleted);
    startSequence(FinalizePuzzle());
}

void AirPuzzleController::setBoxCollidersEnabled(bool enabled) {
    for (BoxCollider2D* box : object().getComponents<BoxCollider2D>()) box->setEnabled(enabled);
}

Sequence AirPuzzleController::FinalizePuzzle() {
    opening_ = true;
    if (auto* white = whiteHexagon ? whiteHexagon->getComponent<SpriteRenderer>() : nullptr) {
        const float from = white->color.a;
        // A steady fade, since the starting alpha is kept in from: starting at 0, the alpha is 0.5
        // after one second. The loop stops short of t = 1, so the full value is set after it.
        for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
            white->color = Rgba{1, 1, 1, Lerp(from, 1.0f, t)};
            co_await nextFrame();
        }
        white->color = Rgba{1, 1, 1, 1};
    }
    if (airGem) {
        if (auto* chime = airGem->getComponent<AudioSource>()) chime->play();
        if (Collider2D* gem = colliderOf(airGem)) gem->setEnabled(true);
    }
    if (airPuzzleFront) {
        if (auto* slide = airPuzzleFront->getComponent<AudioSource>()) slide->play();
        const Vec3 target = airPuzzleFront->position() + Vec3{0, kFrontRise, 0};
        // Here the start is the front's current position, so each frame covers the fraction t of
        // what is left and the motion is not linear. With frames of 0.1 s, t grows by 0.05 and the
        // rise goes 0, 0.95, then 2.755 of the 19 units. The exact target is set at the end.
        for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
            airPuzzleFront->setPosition(Lerp(airPuzzleFront->position(), target, t));
            co_await nextFrame();
        }
        airPuzzleFront->setPosition(target);
    }
    setBoxCollidersEnabled(true);
    opening_ = false;
}

void AirPuzzleController::onValidate(SceneCheck& check) const {
    if (balls.empty()) check.problem("balls", "names no ball");
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (!balls[i] || !balls[i]->getComponent<AirBallController>())
            check.problem("balls[" + std::to_string(i) + "]", "must name a ball with an AirBallController");
    if (!whiteHexagon || !whiteHexagon->getComponent<SpriteRenderer>())
        check.problem("whiteHexagon", "must name a sprite");
    // The name is checked as well because onRelease recognises the gem by it.
    if (!airGem || !airGem->getComponent<PickUpInPuzzle>() || !airGem->getComponent<Collider2D>() ||
        airGem->name().find("Gem") == std::string::npos)
        check.problem("airGem", "must name the gem (\"Gem\" in its name), with a collider and a PickUpInPuzzle");
    if (!airPuzzleFront) check.problem("airPuzzleFront", "names no front panel");
}

namespace {
const ComponentRegistration<AirPuzzleController, PuzzleBG> registration{
    "AirPuzzleController", [](FieldList<AirPuzzleController>& f) {
        f.add("balls", &AirPuzzleController::balls)
            .add("whiteHexagon", &AirPuzzleController::whiteHexagon)
            .add("airGem", &AirPuzzleController::airGem)
            .add("airPuzzleFront", &AirPuzzleController::airPuzzleFront)
            .add("stoneBeingMoved", &AirPuzzleController::stoneBeingMoved)
            .add("puzzleCompleted", &AirPuzzleController::puzzleCompleted);
    }};
} // namespace

} // namespace tavi
