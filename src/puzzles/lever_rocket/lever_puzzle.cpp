/*
 * Compares the lever pulls with the right sequence, then runs the rocket as a lift between two
 * levels. LeverPushed feeds currentSequence, and update checks it each frame and opens the door on
 * a match. Tavi reaching the foot then sets off a chain in which each step starts the next:
 * AnimateDoor(false), MoveRocket, AnimateDoor(true). update takes the interaction lock before the
 * chain and the opened door releases it.
 */
#include "puzzles/lever_rocket/lever_puzzle.hpp"

#include "interaction/interaction_controller.hpp"
#include "interaction/pointer_hits.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/render/light2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>

namespace tavi {
namespace {
constexpr float kUpperLevelY = 222;
constexpr float kLightOn = 0.91f;
constexpr float kRideUnit = 70;
constexpr float kDoorTravel = 8;
constexpr float kDoorRate = 0.5f;
constexpr float kRideRate = 0.02f;
constexpr float kLightRate = 2;
constexpr int kOpenDoorOrder = 2;
constexpr Vec3 kShutDoor{0.09f, -1.63f, 0};
// In front of the rocket, she stands this far below its foot.
constexpr float kInFront = 1.3f;
constexpr float kEnters = 0.7f;
constexpr float kSteppedAway = 2;
constexpr float kArrived = 0.1f;
} // namespace

// Keeps a sliding window of the latest pulls. If the answer had 3 letters, "abC" plus 'D' would
// grow to 4, lose its oldest letter and be saved as "bCD".
void LeverPuzzle::LeverPushed(char code) {
    std::string& s = currentSequence.get();
    s += code;
    if (s.size() > correctSequence->size()) {
        s.erase(0, 1);
        GameProgressRecord::SetText(ProgressKeys::kLeverPuzzleSequence, s);
    }
}

void LeverPuzzle::start() {
    rocketRenderer = object().getComponent<SpriteRenderer>();
    rocketFlying = object().getComponent<AudioSource>();
    if (rocketDoor) {
        doorRenderer = rocketDoor->getComponent<SpriteRenderer>();
        // Taken before showActivated can overwrite it, because AnimateDoor needs the shut order
        // again.
        if (doorRenderer) shutDoorOrder_ = doorRenderer->sortingOrder;
        rocketDoorSound = rocketDoor->getComponent<AudioSource>();
    }
    if (rocketBottom) bottomRenderer = rocketBottom->getComponent<SpriteRenderer>();
    if (TaviController::Tavi) {
        taviController = TaviController::Tavi->getComponent<TaviController>();
        TaviRenderer = TaviController::Tavi->getComponent<SpriteRenderer>();
        if (TaviController::Tavi->childCount() > 0)
            TaviShadowRenderer = TaviController::Tavi->child(0).getComponent<SpriteRenderer>();
    }
    // Must be read before the upper-level branch below swaps the material; the ride down restores
    // this one.
    if (TaviRenderer) defaultMaterial = TaviRenderer->material;
    lightColor = {255, 255, 255, 255};
    darkColor = {60, 60, 60, 255};
    currentSequence = GameProgressRecord::GetText(ProgressKeys::kLeverPuzzleSequence,
                                                  ProgressKeys::kDefaultLeverPuzzleSequence);

    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kLeverPuzzle)) {
        puzzleCorrect = true;
        doorOpen = true;
        showActivated();
    } else if (rocketDoor) {
        rocketDoor->setLocalPosition(kShutDoor);
    }
    // When Tavi starts above y 222 the rocket has to be up there too. 80m - 10m equals one ride of
    // 70m, so a multiplier of 1 shifts it by 70 and becomes -1 for the way back. rocketDockedUp is
    // false at this end, since MoveRocket takes true as the ride into the dark.
    if (TaviController::TavisPosition->y > kUpperLevelY) {
        rocketDockedUp = false;
        const int m = rocketPositionMultiplier;
        object().setPosition(object().position() + Vec3{0, 80.0f * m - 10.0f * m, 0});
        rocketPositionMultiplier = -m;
        setTaviMaterial(spriteLitMaterial);
        setColours(darkColor);
        if (rocketLight) rocketLight->intensity = kLightOn;
    }
}

void LeverPuzzle::showActivated() {
    if (doorRenderer) doorRenderer->sortingOrder = kOpenDoorOrder;
    if (rocketRenderer && rocketActivated) rocketRenderer->sprite = rocketActivated;
}

void LeverPuzzle::update() {
    if (currentSequence == correctSequence.get() && !puzzleCorrect) {
        puzzleCorrect = true;
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kLeverPuzzle);
        // The cosine adds at most 0.01 either way. Closing later subtracts 8, which takes the door
        // from 6.33 to about -1.67, close to kShutDoor.
        if (rocketDoor) rocketDoor->setLocalPosition({0, 6.33f + std::cos(2 * Time::time()) / 100, 0});
        showActivated();
        doorOpen = true;
        startSequence(PuzzleCorrectSound());
    }
    if (!puzzleCorrect || !rocketBottom) return;

    const Vec3 bottom = rocketBottom->position();
    // The tap only walks her to the foot; the distance check below starts the ride.
    if (Input::getMouseButtonUp(0) && doorOpen && TaviController::TavisPosition->y < bottom.y - kInFront &&
        taviController)
        for (const SceneObject* hit : PointerHits::underPointer())
            if (hit->name() == "RocketBottom") taviController->StartMoving(bottom.xy(), bottom.xy(), true);

    const float d = Distance(TaviController::TavisPosition, bottom);
    // After a ride she still stands at the foot with the door open. doorJustOpened stops an
    // immediate return trip until she has been more than 2 away.
    if (doorOpen && d < kEnters && !doorAnimating && !doorJustOpened) {
        InteractionController::SetTaviInteractingTrue(false, false);
        startSequence(AnimateDoor(false));
        return;
    }
    if (d > kSteppedAway) doorJustOpened = false;
}

Sequence LeverPuzzle::PuzzleCorrectSound() {
    co_await seconds(1);
    if (rocketDoorSound) rocketDoorSound->play();
}

// A shut door covers Tavi inside; an open one slides up behind the hull.
Sequence LeverPuzzle::AnimateDoor(bool open) {
    if (rocketDoorSound) rocketDoorSound->play();
    doorAnimating = true;
    // The door slides in its shut order both ways; the open order is set only after it has fully
    // opened.
    if (doorRenderer) doorRenderer->sortingOrder = shutDoorOrder_;
    if (rocketDoor) {
        const Vec3 target = rocketDoor->localPosition() + Vec3{0, open ? kDoorTravel : -kDoorTravel, 0};
        for (float t = 0; t < 1; t += kDoorRate * Time::deltaTime()) {
            rocketDoor->setLocalPosition(Lerp(rocketDoor->localPosition(), target, t));
            co_await nextFrame();
        }
        rocketDoor->setLocalPosition(target);
    }
    doorAnimating = false;
    if (open && doorRenderer) doorRenderer->sortingOrder = kOpenDoorOrder;
    if (open) {
        doorOpen = true;
        doorJustOpened = true;
        InteractionController::SetTaviInteractingFalse();
    } else {
        // Must be false before the ride, or update would see Tavi at an open door and start
        // another.
        doorOpen = false;
        startSequence(MoveRocket());
    }
}

Sequence LeverPuzzle::MoveRocket() {
    if (rocketFlying) rocketFlying->play();
    const bool up = rocketDockedUp;
    if (up) {
        setTaviMaterial(spriteLitMaterial);
    } else {
        // On the way down the light and her material change at departure; on the way up the light
        // comes on only after arrival.
        startSequence(TurnOffLight());
        setTaviMaterial(defaultMaterial);
    }
    const Vec3 offset{0, kRideUnit * static_cast<float>(rocketPositionMultiplier), 0};
    const Vec3 rocketTarget = object().position() + offset;
    SceneObject* tavi = TaviController::Tavi.get().get();
    const Vec3 taviTarget = (tavi ? tavi->position() : Vec3{}) + offset;
    const Rgba8 towards = up ? darkColor : lightColor;
    // At rate 0.02, t alone would take 50 s to reach 1. Each frame covers the share t of the
    // remaining way, though, so 70 units shrink below 0.1 after roughly 3.3 s at 60 frames a
    // second. Tavi gets the same offset and t, which keeps her with the rocket.
    for (float t = 0; t < 1 && Distance(object().position(), rocketTarget) >= kArrived;) {
        t += kRideRate * Time::deltaTime();
        if (rocketRenderer) rocketRenderer->color = Lerp(Rgba8::From(rocketRenderer->color), towards, t).toRgba();
        if (bottomRenderer) bottomRenderer->color = Lerp(Rgba8::From(bottomRenderer->color), towards, t).toRgba();
        if (doorRenderer) doorRenderer->color = Lerp(Rgba8::From(doorRenderer->color), towards, t).toRgba();
        object().setPosition(Lerp(object().position(), rocketTarget, t));
        if (TaviController::Tavi) TaviController::Tavi->setPosition(Lerp(TaviController::Tavi->position(), taviTarget, t));
        co_await nextFrame();
    }
    if (up) {
        // The distance test ends the loop while t is still small, so the final colour is set
        // outright.
        setColours(darkColor);
        startSequence(FadeLight(0, kLightOn));
    } else {
        setColours(lightColor);
    }
    // Both are reversed together, so the next ride goes back with the opposite colours and
    // material.
    rocketPositionMultiplier = -rocketPositionMultiplier;
    rocketDockedUp = !rocketDockedUp;
    startSequence(AnimateDoor(true));
}

Sequence LeverPuzzle::TurnOffLight() { return FadeLight(kLightOn, 0); }

// At rate 2 a fade lasts half a second, and the last line sets the exact end value.
Sequence LeverPuzzle::FadeLight(float from, float to) {
    for (float t = 0; t < 1; t += kLightRate * Time::deltaTime()) {
        if (rocketLight) rocketLight->intensity = Lerp(from, to, t);
        co_await nextFrame();
    }
    if (rocketLight) rocketLight->intensity = to;
}

void LeverPuzzle::setColours(Rgba8 colour) {
    for (SpriteRenderer* r : {rocketRenderer, bottomRenderer, doorRenderer})
        if (r) r->color = colour.toRgba();
}

void LeverPuzzle::setTaviMaterial(SpriteMaterial material) {
    if (TaviRenderer) TaviRenderer->material = material;
    if (TaviShadowRenderer) TaviShadowRenderer->material = material;
}

// The door moves in local coordinates and MoveRocket shifts only the rocket itself, so both parts
// must be its children to ride along. update recognises the foot by its name.
void LeverPuzzle::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "the rocket needs its sprite");
    if (!rocketDoor || rocketDoor->parent() != &object() || !rocketDoor->getComponent<SpriteRenderer>())
        check.problem("rocketDoor", "must name the rocket's door, a child of the rocket with a sprite");
    if (!rocketBottom || rocketBottom->parent() != &object() || rocketBottom->name() != "RocketBottom")
        check.problem("rocketBottom", "must name the rocket's child \"RocketBottom\"");
}

namespace {
const ComponentRegistration<LeverPuzzle> registration{"LeverPuzzle", [](FieldList<LeverPuzzle>& f) {
    f.add("rocketDoor", &LeverPuzzle::rocketDoor)
        .add("rocketBottom", &LeverPuzzle::rocketBottom)
        .add("rocketActivated", &LeverPuzzle::rocketActivated)
        .addEnum("spriteLitMaterial", &LeverPuzzle::spriteLitMaterial, materialNames())
        .add("rocketLight", &LeverPuzzle::rocketLight)
        .add("rocketDockedUp", &LeverPuzzle::rocketDockedUp);
}};
} // namespace

} // namespace tavi
