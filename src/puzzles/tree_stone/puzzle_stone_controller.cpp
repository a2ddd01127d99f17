/*
 * Removes the tree stone from the world, at once in start() if its puzzle is already recorded as
 * completed, otherwise by a slide into the ground. SlideStoneDown() switches off the tappable
 * children and starts Slide(), which deactivates the stone and then ends Tavi's interaction.
 */
#include "puzzles/tree_stone/puzzle_stone_controller.hpp"

#include "interaction/interact.hpp"
#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"
#include "platform/time.hpp"

namespace tavi {
namespace {
constexpr float kSinkDepth = 11;
// Lerp clamps t, so the stone arrives after 1 / kSlideRate seconds.
constexpr float kSlideRate = 0.25f;
constexpr float kArrived = 0.1f;
} // namespace

void PuzzleStoneController::start() {
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kTreeStonePuzzle)) {
        object().setActive(false);
        return;
    }
    slidingSound = object().getComponent<AudioSource>();
}

void PuzzleStoneController::SlideStoneDown() {
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (object().child(i).getComponent<Interact>()) object().child(i).setActive(false);
    if (slidingSound) slidingSound->play();
    startSequence(Slide());
}

Sequence PuzzleStoneController::Slide() {
    const Vec3 start = object().position();
    const Vec3 target{start.x, start.y - kSinkDepth, 0};
    float elapsed = 0;
    // Position follows elapsed time from a fixed start: after 2 s t is 0.5 and the stone is 5.5
    // units down. The loop stops within 0.1 of the target, just short of 4 s.
    while (Distance(target, object().position()) > kArrived) {
        object().setPosition(Lerp(start, target, elapsed * kSlideRate));
        elapsed += Time::deltaTime();
        co_await nextFrame();
    }
    object().setActive(false);
    InteractionController::SetTaviInteractingFalse();
}

namespace {
const ComponentRegistration<PuzzleStoneController> registration{"PuzzleStoneController"};
} // namespace

} // namespace tavi
