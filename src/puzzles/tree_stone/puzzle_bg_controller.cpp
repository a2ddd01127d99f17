#include "puzzles/tree_stone/puzzle_bg_controller.hpp"

#include "interaction/interaction_controller.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "puzzles/tree_stone/puzzle_stone_controller.hpp"
#include "puzzles/tree_stone/stone_puzzle_dot.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>

namespace tavi {
namespace {
constexpr double kBeforeTheStoneSinks = 0.7;
} // namespace

void PuzzleBGController::start() {
    if (object().childCount() > 0)
        stoneLarge = &object().child(0);
    else
        Log::error("PuzzleBGController on '" + object().path() + "': the stone's face must be its first child");
    stoneSound = object().getComponent<AudioSource>();
    if (!stonePuzzle || !stonePuzzle->getComponent<PuzzleStoneController>())
        Log::error("PuzzleBGController on '" + object().path() +
                   "': field 'stonePuzzle' must name the stone with a PuzzleStoneController");
    PuzzleBG::start();
}

void PuzzleBGController::update() {
    if (Input::getMouseButtonUp(0) && !InteractionController::interactionJustStarted && !puzzleCorrect && tapped())
        return;
    InteractionController::interactionJustStarted = false;
    if (!puzzleCorrect && AllDotsCorrect()) {
        puzzleCorrect = true;
        startSequence(FinalizePuzzle());
    }
}

bool PuzzleBGController::tapped() {
    bool background = false;
    bool face = false;
    for (const RaycastHit2D& hit : Physics2D::raycastAll(Input::pointerWorldPoint().xy(), {0, 0}, 0)) {
        SceneObject& o = hit.collider->object();
        // Only this close-up's own parts: the world under it keeps its names.
        if (o.getComponentInParent<PuzzleBGController>() != this) continue;
        if (o.name().starts_with("Dot")) {
            if (auto* dot = o.getComponent<StonePuzzleDot>()) {
                if (stoneSound) stoneSound->play();
                dot->ChangeDot();
                return true;
            }
        } else if (o.name() == "StonePuzzleBG") {
            background = true;
        } else if (o.name() == "StonePuzzle") {
            face = true;
        }
    }
    if (face) return true;
    if (background) HidePuzzle();
    return false;
}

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
        if (auto* stone = stonePuzzle->getComponent<PuzzleStoneController>()) stone->SlideStoneDown();
    }
    GameProgressRecord::SetPuzzleAsCompleted(ProgressKeys::kTreeStonePuzzle);
    // The lock stays: the stone frees Tavi when it is down.
    object().setActive(false);
}

namespace {
const ComponentRegistration<PuzzleBGController> registration{"PuzzleBGController", [](FieldList<PuzzleBGController>& f) {
    PuzzleBG::addFields(f);
    f.add("stonePuzzle", &PuzzleBGController::stonePuzzle);
}};
} // namespace

} // namespace tavi
