/*
 * Compares Tavi's class-wide position with two lines, each tied to a puzzle, once at the scene's
 * start. It moves her only when she is past a line whose puzzle is unsolved.
 */
#include "world/tavi_position_reset.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"
#include "world/tavi_controller.hpp"

#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

bool TaviPositionReset::BeyondUnsolvedBarrier(Vec3 position) {
    // One unsolved line is enough: at (-50, 95) the tree stone's test alone decides. Both
    // comparisons are strict, so y = 90 still counts as reachable.
    return (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kTreeStonePuzzle) && position.y > kBeyondTreeStoneY) ||
           (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle) && position.x > kBeyondLakeX);
}

void TaviPositionReset::start() {
    if (SceneObject* tavi = object().scene().find("Tavi")) Tavi = tavi->getComponent<TaviController>();
    if (Tavi && BeyondUnsolvedBarrier(TaviController::TavisPosition)) Tavi->SetTavisPosition(tavisOriginalPosition);
}

namespace {
const ComponentRegistration<TaviPositionReset> registration{"TaviPositionReset", [](FieldList<TaviPositionReset>& f) {
    f.add("tavisOriginalPosition", &TaviPositionReset::tavisOriginalPosition);
}};
} // namespace

} // namespace tavi
