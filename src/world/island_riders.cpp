#include "world/island_riders.hpp"

#include "world/island_mover.hpp"
#include "world/tavi_controller.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/tilemap.hpp"

namespace tavi {

namespace {
const ComponentRegistration<IslandRiders> registration{"IslandRiders"};
} // namespace

void IslandRiders::start() {
    mover_ = object().getComponent<IslandMover>();
    tiles_ = object().getComponent<Tilemap>();
    last_ = object().position();
}

// After the move's step of the frame; the last step of a move is carried
// too, though the island no longer counts as moving by then.
void IslandRiders::lateUpdate() {
    const Vec3 here = object().position();
    const bool moving = mover_ && mover_->islandMoving;
    const Vec3 delta = here - last_;
    last_ = here;
    if (!(moving || wasMoving_)) return;
    wasMoving_ = moving;
    if (!tiles_ || !TaviController::Tavi) return;
    auto* tavi = TaviController::Tavi->getComponent<TaviController>();
    // Where she stands, seen in the island's frame before this step.
    const Vec3 carried = TaviController::TavisPosition.get() + delta;
    if (tavi && tiles_->hasTile(tiles_->worldToCell(carried))) tavi->SetTavisPosition(carried);
}

void IslandRiders::validate(SceneCheck& check) const {
    if (!object().getComponent<IslandMover>()) check.problem("", "needs the island's IslandMover on its object");
    if (!object().getComponent<Tilemap>()) check.problem("", "needs the island's Tilemap on its object");
}

} // namespace tavi
