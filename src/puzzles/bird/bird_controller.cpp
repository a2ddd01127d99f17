/*
 * Drives the bird as a small state machine on two flags, birdMoving for a flight and birdStrolling
 * for a stroll. In update, Tavi coming near picks a target along the line away from her and starts
 * a flight; otherwise an idle bird starts a stroll. Both end in moveBird, which walks towards
 * newBirdPosition and clears the flags on arrival, so that update can choose again. The target
 * must therefore be set before moveBird starts.
 */
#include "puzzles/bird/bird_controller.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/roses/bucket_fill.hpp"
#include "world/path.hpp"
#include "world/tavi_controller.hpp"

#include "platform/animation/animator.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cmath>
#include <numbers>

namespace tavi {
namespace {
constexpr int kFramesBetweenTests = 30;
constexpr float kFlightSpeed = 10;
constexpr float kStrollSpeed = 1.6f;
constexpr float kArrived = 0.4f;
constexpr float kOnMarks = 1.8f;
constexpr int kFlightTries = 12;
constexpr float kTurnDegrees = 12;
constexpr int kRandomTries = 10;
constexpr int kStrollTries = 20;
constexpr float kStrollAtLeast = 2;

// Turns the vector about the z axis, counterclockwise for positive degrees, and keeps its length
// and z.
Vec3 turned(Vec3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), v.z};
}

float plusOrMinus(float v) { return Random::value() < 0.5f ? -v : v; }
} // namespace

void BirdController::awake() {
    // Stays true until start has run, which keeps savePosition from overwriting the stored place
    // before it has been read.
    gameJustStarted = true;
    // The field is static and shared by the birds, so a bird that wakes clears what an earlier
    // scene left in it.
    birdInFinalPos = false;
}

void BirdController::start() {
    gameJustStarted = false;
    anim = object().getComponent<Animator>();
    spriteBird = object().getComponent<SpriteRenderer>();
    BucketFill::FindTileMaps(object().scene());
    const std::string keyX = ProgressKeys::birdPosX(birdID);
    // Only the x key is tested, since savePosition writes x and y together.
    if (!GameProgressRecord::HasKey(keyX)) {
        birdStartPos = object().position();
        return;
    }
    birdStartPos = {GameProgressRecord::GetFloat(keyX), GameProgressRecord::GetFloat(ProgressKeys::birdPosY(birdID)), 0};
    // The stored place is checked against the ground as it is now, and the scene's fallback
    // replaces it if the bird could not stand there.
    if (BucketFill::AboveWater(birdStartPos) || !Path::GetSurface(birdStartPos, false)) birdStartPos = originalBirdPos;
    object().setLocalPosition(birdStartPos);
}

void BirdController::update() {
    ++frameCounter;
    if (!birdMoving) {
        if (TaviTooClose()) {
            // A stroll can be interrupted, so its sequences are stopped first; otherwise the
            // stroll's moveBird would go on moving the bird alongside the flight's.
            stopAllSequences();
            birdStrolling = false;
            birdMoving = true;
            if (anim) anim->setBool("birdMoving", true);
            const Vec3 away = object().position() - (TaviController::Tavi ? TaviController::Tavi->position() : Vec3{});
            const Vec2 flat = away.xy().normalized();
            ChooseNewPosition({flat.x, flat.y, 0});
            // The landing spot becomes home at take-off, so the next strolls are measured from
            // there.
            birdStartPos = newBirdPosition;
            startSequence(moveBird(kFlightSpeed));
            faceTarget();
        } else if (!birdStrolling) {
            // Set before the sequence's waiting time, or update would start another stroll on each
            // frame of the wait.
            birdStrolling = true;
            startSequence(BirdStroll());
        }
    }
    // Tested on every frame, whether the bird flies, strolls or waits, so passing within 1.8 units
    // of the marks is enough.
    if (birdMarks && Distance(object().position(), birdMarks->position()) < kOnMarks) {
        birdInFinalPos = true;
        GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kBirdPuzzle);
    }
}

bool BirdController::TaviTooClose() {
    if (frameCounter < kFramesBetweenTests) return false;
    frameCounter = 0;
    // The limit is drawn anew for each test. Below 10 units the bird flees at the first test, at
    // 16 or more it never does, and at 13 only a draw of 14, 15 or 16 sets it off.
    return Distance(TaviController::TavisPosition, object().position()) < static_cast<float>(Random::range(10, 17));
}

bool BirdController::clearTo(Vec3 candidate) const {
    return Path::ClearPath(object().position().xy(), candidate.xy(), object(), true);
}

// Expects a unit direction, so that a is the flight distance. Each blocked try turns the previous
// direction further, which makes the turns add up: the headings tried are 0, +12, -12, -48, -96
// and -156 degrees from the first, and so on up to twelve tries.
void BirdController::ChooseNewPosition(Vec3 direction) {
    const float a = static_cast<float>(Random::range(5, 20));
    for (int n = 0; n < kFlightTries; ++n) {
        lastCandidate_ = object().position() + direction * a;
        if (clearTo(lastCandidate_)) {
            newBirdPosition = lastCandidate_;
            return;
        }
        direction = turned(direction, n == 0 ? kTurnDegrees : -kTurnDegrees * static_cast<float>(n + 1));
    }
    ChooseNewRandomPosition();
}

// Starts with lastCandidate_, then draws points around the bird. If none is clear the target is
// the bird's own position, so moveBird finishes at once and the bird is free to choose again.
void BirdController::ChooseNewRandomPosition() {
    Vec3 candidate = lastCandidate_;
    for (int n = 0; n < kRandomTries; ++n) {
        if (n > 0)
            candidate = object().position() + Vec3{static_cast<float>(Random::range(-10, 10)),
                                                   static_cast<float>(Random::range(-10, 10)), 0};
        if (clearTo(candidate)) {
            newBirdPosition = candidate;
            return;
        }
    }
    newBirdPosition = object().position();
}

void BirdController::ChooseNewStrollPosition() {
    for (int n = 0; n < kStrollTries; ++n) {
        // The first try looks far afield, later ones closer to home, where a clear spot is
        // likelier. The offset applies to both axes, so a candidate lies at least 1.5 units from
        // home on each.
        const float lo = n == 0 ? 3.0f : 1.5f;
        const float hi = n == 0 ? 9.0f : 4.0f;
        const Vec3 candidate = birdStartPos + Vec3{plusOrMinus(Random::range(lo, hi)), plusOrMinus(Random::range(lo, hi)), 0};
        if (clearTo(candidate) && Distance(candidate, object().position()) >= kStrollAtLeast) {
            newBirdPosition = candidate;
            return;
        }
    }
    newBirdPosition = object().position();
}

// Ends as soon as moveBird has been started; birdStrolling stays true until that sequence arrives.
Sequence BirdController::BirdStroll() {
    co_await seconds(Random::range(0.5f, 3.0f));
    if (anim) anim->setBool("birdStrolling", true);
    ChooseNewStrollPosition();
    startSequence(moveBird(kStrollSpeed));
    faceTarget();
}

// A long frame simply moves the bird further; it never leaves it stuck.
Sequence BirdController::moveBird(float speed) {
    for (;;) {
        const Vec3 at = object().position();
        // Arrival is a square of 0.4 units either way and is tested before the step, so a target
        // equal to the current position ends without moving.
        if (std::abs(at.x - newBirdPosition.x) < kArrived && std::abs(at.y - newBirdPosition.y) < kArrived) {
            if (anim) {
                anim->setBool("birdMoving", false);
                anim->setBool("birdStrolling", false);
            }
            birdStrolling = false;
            birdMoving = false;
            co_return;
        }
        object().setPosition(MoveTowards(at, {newBirdPosition.x, newBirdPosition.y, at.z}, speed * Time::deltaTime()));
        co_await nextFrame();
    }
}

void BirdController::faceTarget() {
    if (spriteBird) spriteBird->flipX = newBirdPosition.x < object().position().x;
}

void BirdController::savePosition() {
    if (gameJustStarted) return;
    GameProgressRecord::SetFloat(ProgressKeys::birdPosX(birdID), object().position().x);
    GameProgressRecord::SetFloat(ProgressKeys::birdPosY(birdID), object().position().y);
    GameProgressRecord::SaveNewProgress();
}

// Saves whatever the flag says.
void BirdController::onApplicationPause(bool) { savePosition(); }
void BirdController::onApplicationQuit() { savePosition(); }

void BirdController::validate(SceneCheck& check) const {
    if (!birdMarks) check.problem("birdMarks", "names no marks to herd the bird onto");
}

namespace {
const ComponentRegistration<BirdController> registration{"BirdController", [](FieldList<BirdController>& f) {
    f.add("birdMarks", &BirdController::birdMarks)
        .add("birdID", &BirdController::birdID)
        .add("originalBirdPos", &BirdController::originalBirdPos);
}};
} // namespace

} // namespace tavi
