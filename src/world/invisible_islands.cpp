/*
 * Picks one of five cell lists by islandNum and hands it, with the tile map on the same object, to
 * InvisibleTiles::MakeInvisible. This happens once at the start, so a later change of islandNum
 * has no effect here.
 */
#include "world/invisible_islands.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"
#include "platform/scene_object.hpp"
#include "platform/tilemap.hpp"

namespace tavi {

const InvisibleIslands::CellList& InvisibleIslands::ListFor(int number) const {
    // Static because the function returns a reference, which must outlive the call. Numbers
    // outside 0 to 4 get this empty list.
    static const CellList none;
    switch (number) {
        case 0: return invisibleTilesA;
        case 1: return invisibleTilesB;
        case 2: return invisibleTilesC;
        case 3: return invisibleTilesD;
        case 4: return invisibleTilesFirstMap;
        default: return none;
    }
}

void InvisibleIslands::start() {
    invisibleTiles = ListFor(islandNum);
    tileMap = object().getComponent<Tilemap>();
    if (tileMap) InvisibleTiles::MakeInvisible(*tileMap, invisibleTiles, invisible);
}

void InvisibleIslands::validate(SceneCheck& check) const {
    if (!object().getComponent<Tilemap>()) check.problem("", "belongs on a tile map");
}

namespace {
const ComponentRegistration<InvisibleIslands> registration{"InvisibleIslands", [](FieldList<InvisibleIslands>& f) {
    f.add("islandNum", &InvisibleIslands::islandNum);
}};
} // namespace

} // namespace tavi
