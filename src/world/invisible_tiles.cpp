/*
 * Hides listed cells by recolouring them, not by removing them, apart from the crossing cell,
 * which start() blanks while the ball puzzle is unsolved and AddRemovedTile() fills again.
 */
#include "world/invisible_tiles.hpp"

#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/tile_kinds.hpp"

namespace tavi {

void InvisibleTiles::MakeInvisible(Tilemap& map, const CellList& cells, Rgba colour) {
    for (const auto& [x, y] : cells) {
        const CellPos cell{x, y, 0};
        map.setTileFlags(cell, TileFlags::None);
        map.setColor(cell, colour);
    }
}

void InvisibleTiles::start() {
    if (!tileMap) return;
    // Once the puzzle is solved, the map keeps whatever tile the scene gave the crossing cell.
    if (!GameProgressRecord::PuzzleCompleted(ProgressKeys::kBallPuzzle))
        tileMap->setTile(kCrossing, std::make_shared<Tile>());
    MakeInvisible(*tileMap, invisibleTiles, invisible);
}

void InvisibleTiles::AddRemovedTile() {
    if (!tileMap) return;
    // The tile is new to the cell, so the cell is coloured again once the tile is set.
    tileMap->setTile(kCrossing, tileToAddBack);
    MakeInvisible(*tileMap, {{kCrossing.x, kCrossing.y}}, invisible);
}

void InvisibleTiles::validate(SceneCheck& check) const {
    // The return matters: the sprite test below dereferences the map.
    if (!tileMap) {
        check.problem("tileMap", "names no tile map");
        return;
    }
    TileData crossing;
    if (tileToAddBack) tileToAddBack->getTileData(kCrossing, *tileMap, crossing);
    if (!crossing.sprite) check.problem("tileToAddBack", "the crossing's tile needs a sprite, or the crossing never opens");
}

namespace {
const ComponentRegistration<InvisibleTiles> registration{"InvisibleTiles", [](FieldList<InvisibleTiles>& f) {
    f.add("tileMap", &InvisibleTiles::tileMap).add("tileToAddBack", &InvisibleTiles::tileToAddBack);
}};
} // namespace

} // namespace tavi
