/*
 * Runs a puzzle in which a ball is pushed out from the centre in a secret order of directions.
 * Pressing stores where the ball was gripped, and DragStep moves it along one axis until the
 * pointer leaves the square, which registers one push and lights its dot. Releasing recentres the
 * ball and compares the latest pushes with the right ones. A match starts RotateAndHide, which
 * turns the panel, changes the lake and closes the close-up.
 */
#include "puzzles/lake_ball/ball_controller.hpp"

#include "interaction/puzzle_bg.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lake_ball/lilly_leaf_animator.hpp"
#include "puzzles/lake_ball/water_rock.hpp"
#include "settings/captions.hpp"
#include "world/invisible_tiles.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {
namespace {
constexpr float kFadeRate = 2;

// Any letter other than L, R or U counts as down; the callers here pass only those three and D.
std::size_t dotIndex(char side) {
    switch (side) {
        case 'L': return BallController::kLeft;
        case 'R': return BallController::kRight;
        case 'U': return BallController::kUp;
        default: return BallController::kDown;
    }
}
} // namespace

// A puzzle solved in an earlier session ignores drags from the start.
void BallController::awake() { puzzleSolved = GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle); }

void BallController::start() {
    if (ballPuzzle && ballPuzzle->parent()) puzzleBG = ballPuzzle->parent();
}

Vec3 BallController::localPosition() const { return object().localPosition(); }

void BallController::placeAt(Vec2 local) { object().setLocalPosition({local.x, local.y, localPosition().z}); }

// Stores the pointer's offset from the ball, so that the ball keeps its place under the finger
// instead of jumping its centre there.
void BallController::onPointerDown() {
    const Vec3 pointer = Input::pointerWorldPoint();
    dragStartMouseToBallDist = {pointer.x - object().position().x, pointer.y - object().position().y, 0};
}

void BallController::onPointerDrag() { DragStep(Input::pointerWorldPoint()); }

// Handles one pointer position of a drag. Inside the square it moves the ball; outside it
// registers the push, if the ball was already going that way.
void BallController::DragStep(Vec3 pointer) {
    if (puzzleSolved || !puzzleBG) return;
    const Vec3 centre = puzzleBG->position();
    mouseXPositionFromCentre = pointer.x - centre.x;
    mouseYPositionFromCentre = pointer.y - centre.y;
    const float mx = mouseXPositionFromCentre, my = mouseYPositionFromCentre;
    const Vec3 here = object().position();
    // The square is measured around the close-up's centre and tests the pointer, not the ball.
    if (std::fabs(mx) < kSquareHalf && std::fabs(my) < kSquareHalf) {
        const Vec3 wanted = pointer - dragStartMouseToBallDist;
        const Vec2 delta{here.x - wanted.x, here.y - wanted.y};
        const Vec3 alongX{wanted.x, here.y, here.z}, alongY{here.x, wanted.y, here.z};
        // Once a direction is set it holds until release, so the ball slides along one axis and
        // cannot cut a corner.
        if (draggingLeft || draggingRight) {
            object().setPosition(alongX);
        } else if (draggingUp || draggingDown) {
            object().setPosition(alongY);
        } else if (std::fabs(delta.x) > std::fabs(delta.y)) {
            object().setPosition(alongX);
            // Within the dead zone no direction is set, so a small tremble at the start does not
            // decide the axis and the next step can still choose the other.
            if (localPosition().x > kDeadZone)
                draggingRight = true;
            else if (localPosition().x < -kDeadZone)
                draggingLeft = true;
        } else {
            object().setPosition(alongY);
            if (localPosition().y > kDeadZone)
                draggingUp = true;
            else if (localPosition().y < -kDeadZone)
                draggingDown = true;
        }
        return;
    }
    // One drag gives at most one push; the flag is set again on release.
    if (!dragNotRegistered) return;
    // The side by which the pointer left must agree with the axis of the drag. Leaving to the
    // right during an upward drag registers nothing.
    if (std::fabs(mx) > std::fabs(my)) {
        if (draggingRight) {
            // Snapping to a fixed place makes the ball rest at the same spot however fast the
            // pointer left the square.
            placeAt({kSnap, 0});
            RegisterPush('R');
        } else if (draggingLeft) {
            placeAt({-kSnap, 0});
            RegisterPush('L');
        }
    } else if (draggingUp) {
        placeAt({0, kSnap});
        RegisterPush('U');
    } else if (draggingDown) {
        placeAt({0, -kSnap});
        RegisterPush('D');
    }
}

void BallController::RegisterPush(char side) {
    LightUpDot(side);
    dragNotRegistered = false;
    currentPushes += side;
    // Keeps just as many pushes as the answer has. If the answer had three, "LRU" and then D would
    // become "RUD", so earlier mistakes drop out and the player need not start over.
    if (currentPushes.size() > correctPushes.size()) currentPushes.erase(0, 1);
}

void BallController::LightUpDot(char side) {
    const Ref<SceneObject>& dot = dots[dotIndex(side)];
    if (!dot) return;
    MakeSound(*dot);
    Captions::show(Captions::croak(side), dot.get());
    // Started on the ball, so the release can stop this fade together with the others.
    startSequence(FadeTo(1, dot));
}

void BallController::MakeSound(SceneObject& dot) {
    if (auto* sound = dot.getComponent<AudioSource>()) sound->play();
}

// Fades from the present alpha, so an interrupted fade continues without a jump. At a rate of 2 it
// takes half a second. The sprite's colour is set to white along the way, and a missing object or
// sprite ends it at once.
Sequence BallController::FadeTo(float val, Ref<SceneObject> obj) {
    auto* sprite = obj ? obj->getComponent<SpriteRenderer>() : nullptr;
    if (!sprite) co_return;
    const float a = sprite->color.a;
    for (float t = 0; t < 1; t += kFadeRate * Time::deltaTime()) {
        sprite->color = Rgba{1, 1, 1, Lerp(a, val, t)};
        co_await nextFrame();
    }
    // The loop ends before t = 1 is drawn, so the exact end value is written here.
    sprite->color = Rgba{1, 1, 1, val};
}

void BallController::onPointerUp() {
    // Comes before the solved test, so the ball returns to the centre even when the puzzle is
    // already done.
    placeAt({0, 0});
    if (puzzleSolved) return;
    draggingLeft = draggingRight = draggingUp = draggingDown = false;
    dragNotRegistered = true;
    // A dot may still be lighting up from this drag; left running, that fade would write the same
    // alpha as the one started below.
    stopAllSequences();
    // The pushes are kept after a wrong release, since the answer is entered over several drags.
    // All dots go dark each time, and all light up when the order is right.
    const bool solved = currentPushes == correctPushes;
    for (const Ref<SceneObject>& dot : dots) startSequence(FadeTo(solved ? 1.0f : 0.0f, dot));
    if (!solved) return;
    // Set at once, while the save comes only after the turn, so no drag can register a push during
    // the ending.
    puzzleSolved = true;
    if (auto* success = object().getComponent<AudioSource>()) success->play();
    if (waterRock) waterRock->AugmentRock();
    if (waterRockInteract) waterRockInteract->destroy();
    startSequence(RotateAndHide());
}

// Plays the ending: one full turn of the panel, then the changes to the lake, then the close-up
// closes.
Sequence BallController::RotateAndHide() {
    // Without its collider the ball can no longer be grabbed while the panel turns.
    if (auto* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
    for (float elapsed = 0; elapsed < kTurnSeconds; elapsed += Time::deltaTime()) {
        // The angle grows evenly with time: halfway through kTurnSeconds it is 180 degrees.
        if (ballPuzzle) ballPuzzle->setLocalEulerAngles({0, 0, 360 * elapsed / kTurnSeconds});
        co_await nextFrame();
    }
    // The last step drawn falls short of 360 degrees, so the panel is put upright exactly.
    if (ballPuzzle) ballPuzzle->setLocalEulerAngles({0, 0, 0});
    if (surfaceTiles) surfaceTiles->AddRemovedTile();
    if (LillyLeaves) LillyLeaves->AnimateLeaves();
    // Saves the key, hides the close-up and frees Tavi; the close-up going
    // ends this routine, so it comes last.
    if (auto* overlay = puzzleBG ? puzzleBG->getComponent<PuzzleBG>() : nullptr)
        overlay->CompletePuzzle(ProgressKeys::kBallPuzzle, PuzzleBG::AfterCompletion::ReleaseTavi);
}

void BallController::validate(SceneCheck& check) const {
    if (!object().getComponent<Collider2D>()) check.problem("", "the ball needs a collider to be dragged");
    if (!ballPuzzle || object().parent() != ballPuzzle.get())
        check.problem("ballPuzzle", "must name the panel that holds the ball");
    else if (!ballPuzzle->parent() || !ballPuzzle->parent()->getComponent<PuzzleBG>())
        check.problem("ballPuzzle", "the panel must be a child of the close-up");
    static constexpr const char* kDotNames[] = {"DotLeft", "DotRight", "DotUp", "DotDown"};
    // dots is read by position through dotIndex, so the names are checked in order: two swapped
    // entries would light the wrong dot.
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (!dots[i] || dots[i]->name() != kDotNames[i] || !dots[i]->getComponent<SpriteRenderer>())
            check.problem("dots[" + std::to_string(i) + "]", std::string("must name the sprite \"") + kDotNames[i] + "\"");
    if (!surfaceTiles) check.problem("surfaceTiles", "names no InvisibleTiles");
    if (!LillyLeaves) check.problem("LillyLeaves", "names no LillyLeafAnimator");
    if (!waterRock) check.problem("waterRock", "names no WaterRock");
}

namespace {
const ComponentRegistration<BallController> registration{"BallController", [](FieldList<BallController>& f) {
    f.add("surfaceTiles", &BallController::surfaceTiles)
        .add("LillyLeaves", &BallController::LillyLeaves)
        .add("ballPuzzle", &BallController::ballPuzzle)
        .add("dots", &BallController::dots)
        .add("waterRock", &BallController::waterRock)
        .add("waterRockInteract", &BallController::waterRockInteract)
        .add("currentPushes", &BallController::currentPushes);
}};
} // namespace

} // namespace tavi
