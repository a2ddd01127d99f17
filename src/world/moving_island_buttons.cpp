/*
 * Turns presses on one arrow into ferry moves. PressButtonDown() starts the whitening and clears
 * cancelClick; PressButtonUp() or a slide off the arrow starts the fade back, and FadeBack() calls
 * act() at its end only if cancelClick is still false. act() then closes the overlay and either
 * starts a move or releases the interaction lock. The collider's enabled state also tells update()
 * whether the reveal has begun, and cancelClick is set whenever the arrow is enabled or disabled,
 * so a release needs its own press first.
 */
#include "world/moving_island_buttons.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/mover/mover_puzzle_bg.hpp"
#include "world/island_mover.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {

namespace {

const ComponentRegistration<MovingIslandButtons> registration{
    "MovingIslandButtons", [](FieldList<MovingIslandButtons>& f) {
        f.add("tileIsland", &MovingIslandButtons::tileIsland)
            .add("direction", &MovingIslandButtons::direction)
            .add("puzzleBG", &MovingIslandButtons::puzzleBG)
            .add("cancelClick", &MovingIslandButtons::cancelClick)
            .add("puzzleCompleted", &MovingIslandButtons::puzzleCompleted);
    }};

// Whitening and fading back take about seven frames.
constexpr float kPressRate = 8;
// With a fixed step of 0.02 s, t grows by 0.04 a frame, so the reveal takes about 25 frames.
constexpr float kRevealRate = 2;

} // namespace

void MovingIslandButtons::awake() {
    arrowRenderer = object().getComponent<SpriteRenderer>();
    arrowCollider = object().getComponent<Collider2D>();
    if (puzzleBG) moverPuzzleBGCode = puzzleBG->getComponent<MoverPuzzleBG>();
    if (tileIsland) moverScript = tileIsland->getComponent<IslandMover>();
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kMovingIslandPuzzle)) {
        if (arrowCollider) arrowCollider->setEnabled(false);
        return;
    }
    // Already solved when the arrow wakes, so it is ready at once, with no Reveal().
    puzzleCompleted = true;
    if (arrowCollider) arrowCollider->setEnabled(true);
    if (arrowRenderer) arrowRenderer->color = kGrey;
}

void MovingIslandButtons::update() {
    if (moverPuzzleBGCode && moverPuzzleBGCode->allSubPuzzlesCorrect && arrowCollider &&
        !arrowCollider->enabled() && !revealing_)
        startSequence(Reveal());
}

// From nothing to the resting grey, a second after the puzzle is solved.
Sequence MovingIslandButtons::Reveal() {
    revealing_ = true;
    // This also makes the test in update() fail, so the reveal is not started again, even if the
    // overlay closes half way.
    arrowCollider->setEnabled(true);
    co_await seconds(1);
    for (float t = 0; t < 1; t += kRevealRate * Time::fixedDeltaTime()) {
        if (arrowRenderer) arrowRenderer->color = Lerp(kWhite.withAlpha(0), kGrey, t);
        co_await nextFrame();
    }
    if (arrowRenderer) arrowRenderer->color = kGrey;
    revealing_ = false;
}

void MovingIslandButtons::onEnable() {
    const bool solved = puzzleCompleted || (moverPuzzleBGCode && moverPuzzleBGCode->allSubPuzzlesCorrect);
    // An arrow whose reveal did not finish gets its resting colour here, as update() will not
    // start Reveal() again.
    if (solved && arrowRenderer) arrowRenderer->color = kGrey;
    cancelClick = true;
}

void MovingIslandButtons::onDisable() {
    cancelClick = true;
    revealing_ = false;
}

void MovingIslandButtons::PressButtonDown() {
    // cancelClick keeps its value here, so a press refused right after onEnable() has a release
    // that does nothing.
    if (InteractionController::interactionJustStarted) return;
    cancelClick = false;
    whitening_ = startSequence(Whiten());
}

void MovingIslandButtons::onPointerExit() {
    if (!Input::getMouseButton(0) || cancelClick) return;
    // Set before the fade starts, since FadeBack() reads it to decide whether to act.
    cancelClick = true;
    fadeBack();
}

void MovingIslandButtons::PressButtonUp() {
    if (cancelClick || InteractionController::interactionJustStarted) return;
    if (auto* sound = object().getComponent<AudioSource>()) sound->play();
    fadeBack();
}

Sequence MovingIslandButtons::Whiten() {
    for (float t = 0; t < 1; t += kPressRate * Time::fixedDeltaTime()) {
        if (arrowRenderer) arrowRenderer->color = Lerp(kGrey, kWhite, t);
        co_await nextFrame();
    }
}

void MovingIslandButtons::fadeBack() {
    // Both sequences write the colour; left running, Whiten() would fight the fade. The fade
    // starts from full white even when the whitening was cut short.
    stopSequence(whitening_);
    startSequence(FadeBack());
}

Sequence MovingIslandButtons::FadeBack() {
    for (float t = 0; t < 1; t += kPressRate * Time::fixedDeltaTime()) {
        if (arrowRenderer) arrowRenderer->color = Lerp(kWhite, kGrey, t);
        co_await nextFrame();
    }
    if (arrowRenderer) arrowRenderer->color = kGrey;
    if (!cancelClick) act();
}

// The overlay goes straight away, the lock kept: a move frees Tavi when the
// ferry has docked, a way that leads nowhere frees her at once.
void MovingIslandButtons::act() {
    if (puzzleBG && puzzleBG->activeSelf()) puzzleBG->setActive(false);
    // During a move the lock is left alone: Move() releases it on docking.
    if (!moverScript || moverScript->islandMoving) return;
    IslandMover& m = *moverScript;
    // From the centre all four arrows lead out; from an outer dock only the opposite one leads
    // back. Docked LEFT, Right calls MoveIslandMiddle() and returns with the lock held, while Up
    // breaks out of the switch and reaches the release below.
    switch (m.islandDockedTo) {
    case CurrentIsland::CENTRAL:
        if (direction == Down) m.MoveIslandDown();
        else if (direction == Left) m.MoveIslandLeft();
        else if (direction == Up) m.MoveIslandUp();
        else m.MoveIslandRight();
        return;
    case CurrentIsland::BOTTOM:
        if (direction == Up) return m.MoveIslandMiddle();
        break;
    case CurrentIsland::LEFT:
        if (direction == Right) return m.MoveIslandMiddle();
        break;
    case CurrentIsland::RIGHT:
        if (direction == Left) return m.MoveIslandMiddle();
        break;
    case CurrentIsland::TOP:
        if (direction == Down) return m.MoveIslandMiddle();
        break;
    default: break;
    }
    InteractionController::SetTaviInteractingFalse();
}

void MovingIslandButtons::validate(SceneCheck& check) const {
    // From the centre act() treats any other number as Right, so it is caught here.
    if (direction < Down || direction > Right) check.problem("direction", "must be 0 (down) to 3 (right)");
    if (!tileIsland || !tileIsland->getComponent<IslandMover>())
        check.problem("tileIsland", "names no island with an IslandMover");
    if (!puzzleBG || !puzzleBG->getComponent<MoverPuzzleBG>())
        check.problem("puzzleBG", "names no overlay with a MoverPuzzleBG");
    if (object().name().find("MoverArrow") == std::string::npos)
        check.problem("", "an arrow's name must contain \"MoverArrow\": the overlay finds it so");
}

} // namespace tavi
