/*
 * Handles one lever: a pull reports a letter to LeverPuzzle, moves the handle, then moves the
 * sphere the opposite way. leverUp describes the handle before the pull until AnimateLever flips
 * it, and the letter's case and both directions depend on that old value. The two animating flags
 * refuse a new pull until handle and sphere are at rest.
 */
#include "puzzles/lever_rocket/lever_interact.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/lever_rocket/lever_puzzle.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

#include <cctype>

namespace tavi {
namespace {
constexpr Vec3 kHandleTravel{0, -3.6f, 0};
constexpr Vec3 kSphereTravel{0, 10, 0};
constexpr float kRate = 2;
// The sphere passes behind or in front of its post once it is this far.
constexpr float kSwapOrderAt = 0.3f;
constexpr int kSphereUpOrder = 10;
constexpr int kSphereDownOrder = 0;
} // namespace

void LeverInteract::onFirstFrame() {
    const std::string key = ProgressKeys::leverPos(leverID);
    // Without a saved key the scene's own leverUp stands.
    if (GameProgressRecord::HasKey(key)) leverUp = GameProgressRecord::GetInt(key) == 1;
    // The scene places both parts for a raised handle, so a lowered one needs the full shift:
    // handle down 3.6, sphere up 10.
    if (!leverUp) {
        if (lever) lever->setPosition(lever->position() + kHandleTravel);
        if (sphere) sphere->setPosition(sphere->position() + kSphereTravel);
    }
    leverPull = lever ? lever->getComponent<AudioSource>() : nullptr;
}

void LeverInteract::onPointerUp() {
    if (usable() && interactCollider->enabled()) Pull();
}

void LeverInteract::Pull() {
    InteractionController::SetTaviInteractingTemporarily();
    if (leverAnimating || sphereAnimating || leverCode.empty()) return;
    // Alternates the two sounds; any clip other than leverSoundA is followed by leverSoundA.
    if (leverPull) leverPull->setClip(leverPull->clip() == leverSoundA ? leverSoundB : leverSoundA);
    const auto letter = static_cast<unsigned char>(leverCode[0]);
    // With the code "a" and the handle up, 'A' is reported and the handle goes down; the next pull
    // reports 'a'. The case must be set before the animation changes leverUp.
    leverCode[0] = static_cast<char>(leverUp ? std::toupper(letter) : std::tolower(letter));
    LeverPuzzle::LeverPushed(leverCode[0]);
    if (leverPull) leverPull->play();
    startSequence(AnimateLever());
}

Sequence LeverInteract::AnimateLever() {
    leverAnimating = true;
    const Vec3 start = lever ? lever->position() : Vec3{};
    const Vec3 target = start + (leverUp ? kHandleTravel : kHandleTravel * -1.0f);
    for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
        if (lever) lever->setPosition(Slerp(start, target, t));
        co_await nextFrame();
    }
    // AnimateSphere takes its direction from leverUp, which still holds the old value here, so
    // this start belongs above the flip.
    startSequence(AnimateSphere());
    if (lever) lever->setPosition(target);
    leverAnimating = false;
    leverUp = !leverUp;
    SaveLeverPos();
}

Sequence LeverInteract::AnimateSphere() {
    sphereAnimating = true;
    if (!sphere) {
        sphereAnimating = false;
        co_return;
    }
    // goingDown speaks of the handle: when it is true the sphere rises by 10 and gets order 10,
    // otherwise it sinks and gets order 0.
    const bool goingDown = leverUp;
    const Vec3 target = sphere->position() + (goingDown ? kSphereTravel : kSphereTravel * -1.0f);
    const int order = goingDown ? kSphereUpOrder : kSphereDownOrder;
    auto* sprite = sphere->getComponent<SpriteRenderer>();
    bool swapped = false;
    for (float t = 0; t < 1; t += kRate * Time::deltaTime()) {
        // Each step starts from the current position with a growing t, so the sphere closes in on
        // the target before the half second is over.
        sphere->setPosition(Lerp(sphere->position(), target, t));
        if (!swapped && t > kSwapOrderAt) {
            swapped = true;
            if (sprite) sprite->sortingOrder = order;
        }
        co_await nextFrame();
    }
    sphere->setPosition(target);
    sphereAnimating = false;
}

void LeverInteract::SaveLeverPos() { GameProgressRecord::SetInt(ProgressKeys::leverPos(leverID), leverUp ? 1 : 0); }

void LeverInteract::onValidate(SceneCheck& check) const {
    if (!lever || !lever->getComponent<AudioSource>())
        check.problem("lever", "must name the handle, with its pull's audio source");
    if (!sphere || !sphere->getComponent<SpriteRenderer>()) check.problem("sphere", "must name the sphere, with its sprite");
    // Pull rewrites only the first character and reports it alone, and a character without case
    // could not tell up from down.
    if (leverCode.size() != 1 || !std::isalpha(static_cast<unsigned char>(leverCode[0])))
        check.problem("leverCode", "a lever's code is one letter, got \"" + leverCode + "\"");
}

namespace {
const ComponentRegistration<LeverInteract, Interact> registration{"LeverInteract", [](FieldList<LeverInteract>& f) {
    f.add("lever", &LeverInteract::lever)
        .add("sphere", &LeverInteract::sphere)
        .add("leverSoundA", &LeverInteract::leverSoundA)
        .add("leverSoundB", &LeverInteract::leverSoundB)
        .add("leverUp", &LeverInteract::leverUp)
        .add("leverCode", &LeverInteract::leverCode)
        .add("leverID", &LeverInteract::leverID);
}};
} // namespace

} // namespace tavi
