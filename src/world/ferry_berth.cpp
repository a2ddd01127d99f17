#include "world/ferry_berth.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <array>

namespace tavi {

namespace {

const ComponentRegistration<FerryBerth> registration{"FerryBerth", [](FieldList<FerryBerth>& f) {
    f.add("ferry", &FerryBerth::ferry)
        .addEnum("dock", &FerryBerth::dock,
                 {{"BOTTOM", CurrentIsland::BOTTOM}, {"LEFT", CurrentIsland::LEFT},
                  {"RIGHT", CurrentIsland::RIGHT}, {"TOP", CurrentIsland::TOP}});
}};

// A berth cell counts when the points halfway from its centre to its
// corners lie on the deck: the two grids do not line up, and a cell must
// be let stick out a little for the berth to meet the island's cells.
constexpr float kCornerInset = 0.5f;
// How far around each deck cell the rim's cells are tried.
constexpr int kSearch = 3;

} // namespace

void FerryBerth::start() {
    rim_ = object().getComponent<Tilemap>();
    const Tilemap* deck = ferry ? ferry->object().getComponent<Tilemap>() : nullptr;
    if (!rim_ || !deck) return;
    rim_->forEachCell([this](CellPos cell, const TileData&) {
        if (!tile_) tile_ = rim_->getTile(cell);
    });
    const Vec3 toDock = IslandMover::DockPosition(dock) - ferry->object().position();
    const Vec2 half = rim_->cellSize * 0.5f * kCornerInset;
    const auto onDeck = [&](Vec3 p) { return deck->hasTile(deck->worldToCell(p - toDock)); };
    deck->forEachCell([&](CellPos deckCell, const TileData&) {
        const CellPos around = rim_->worldToCell(deck->cellToWorld(deckCell) + toDock);
        for (int dx = -kSearch; dx <= kSearch; ++dx)
            for (int dy = -kSearch; dy <= kSearch; ++dy) {
                const CellPos c{around.x + dx, around.y + dy};
                if (rim_->hasTile(c) || std::find(berth_.begin(), berth_.end(), c) != berth_.end()) continue;
                const Vec3 m = rim_->cellToWorld(c);
                const std::array<Vec3, 4> corners{m + Vec3{half.x, 0, 0}, m - Vec3{half.x, 0, 0},
                                                  m + Vec3{0, half.y, 0}, m - Vec3{0, half.y, 0}};
                if (std::all_of(corners.begin(), corners.end(), onDeck)) berth_.push_back(c);
            }
    });
}

void FerryBerth::update() {
    if (!rim_ || !tile_) return;
    const bool docked = ferry && !ferry->islandMoving && ferry->islandDockedTo == dock;
    if (docked == placed_) return;
    placed_ = docked;
    for (const CellPos& c : berth_) rim_->setTile(c, docked ? tile_ : nullptr);
}

void FerryBerth::validate(SceneCheck& check) const {
    if (!ferry) check.problem("ferry", "names no ferry with an IslandMover");
    if (!object().getComponent<Tilemap>()) check.problem("", "needs the rim's Tilemap on its object");
}

} // namespace tavi
