/*
 * Turns the rock dry by swapping its picture and destroying the stream object. start does this
 * when the record already holds the solved puzzle; AugmentRock is public so that it can also be
 * called at the moment of solving.
 */
#include "puzzles/lake_ball/water_rock.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/render/sprite_renderer.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

namespace tavi {

void WaterRock::start() {
    if (GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle)) AugmentRock();
}

void WaterRock::AugmentRock() {
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->sprite = waterRockNoWater;
    // The stream is destroyed, not hidden, so nothing here can bring the water back within the
    // scene.
    if (stream) stream->destroy();
}

void WaterRock::validate(SceneCheck& check) const {
    if (!object().getComponent<SpriteRenderer>()) check.problem("", "the rock needs a SpriteRenderer");
    if (!waterRockNoWater) check.problem("waterRockNoWater", "the dry rock needs its picture");
    if (!stream) check.problem("stream", "names no stream");
}

namespace {
const ComponentRegistration<WaterRock> registration{"WaterRock", [](FieldList<WaterRock>& f) {
    f.add("waterRockNoWater", &WaterRock::waterRockNoWater).add("stream", &WaterRock::stream);
}};
} // namespace

} // namespace tavi
