#pragma once
// On a tile map that is an island's walkable surface: at scene start makes
// the cells of one fixed list transparent, keeping their tiles, so they are
// walked on but show what lies beneath or on them. islandNum picks the list:
// 0 to 3 the four outer islands of the crossroads (A to D), 4 the first
// map's; any other number, none.

#include "world/invisible_tiles.hpp"

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace tavi {

class Tilemap;

class InvisibleIslands : public Component {
public:
    using CellList = InvisibleTiles::CellList;

    int islandNum = 0;
    Tilemap* tileMap = nullptr;
    Rgba invisible{1, 1, 1, 0};
    CellList invisibleTilesA{{6, 8}, {5, 8}, {4, 8}, {3, 8}, {6, 7}, {5, 7}, {4, 7}, {3, 7}, {2, 7},
                             {7, 6}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {7, 5}, {6, 5}, {5, 5},
                             {4, 5}, {3, 5}, {2, 5}, {1, 5}, {7, 4}, {6, 4}, {5, 4}, {4, 4}, {3, 4},
                             {2, 4}, {6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 4}, {2, 2},
                             {3, 2}, {4, 2}, {5, 2}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}};
    CellList invisibleTilesB{{-2, 21}, {-3, 21}, {-4, 21}, {-5, 21}, {-1, 20}, {-2, 20}, {-3, 20}, {-4, 20},
                             {-5, 20}, {-6, 19}, {-5, 19}, {-4, 19}, {-3, 19}, {-2, 19}, {-1, 19}, {0, 18},
                             {-1, 18}, {-2, 18}, {-3, 18}, {-4, 18}, {-5, 18}, {-6, 18}, {-1, 17}, {-2, 17},
                             {-3, 17}, {-4, 17}, {-5, 17}, {-6, 17}, {-7, 17}, {-1, 16}, {-2, 16}, {-3, 16},
                             {-4, 16}, {-5, 16}, {-2, 15}, {-3, 15}, {-4, 15}, {-5, 15}, {-2, 14}, {-3, 14},
                             {-4, 14}, {-5, 14}, {-6, 15}, {-6, 16}};
    CellList invisibleTilesC{{13, 14}, {12, 14}, {11, 14}, {10, 14}, {13, 15}, {12, 15}, {11, 15}, {10, 15},
                             {9, 15},  {14, 16}, {13, 16}, {12, 16}, {11, 16}, {10, 16}, {9, 16},  {14, 17},
                             {13, 17}, {12, 17}, {11, 17}, {10, 17}, {9, 17},  {8, 17},  {9, 18},  {10, 18},
                             {11, 18}, {12, 18}, {13, 18}, {14, 18}, {13, 19}, {12, 19}, {11, 19}, {10, 19},
                             {9, 19},  {13, 20}, {12, 20}, {11, 20}, {10, 20}};
    CellList invisibleTilesD{{2, 27}, {3, 27}, {4, 27}, {5, 27}, {2, 28}, {3, 28}, {4, 28}, {5, 28}, {6, 28},
                             {1, 29}, {2, 29}, {3, 29}, {4, 29}, {5, 29}, {6, 29}, {1, 30}, {2, 30}, {3, 30},
                             {4, 30}, {5, 30}, {6, 30}, {7, 30}, {1, 31}, {2, 31}, {3, 31}, {4, 31}, {5, 31},
                             {6, 31}, {2, 32}, {3, 32}, {4, 32}, {5, 32}, {6, 32}, {2, 33}, {3, 33}, {4, 33},
                             {5, 33}, {6, 33}};
    CellList invisibleTilesFirstMap{{-2, 10}, {-1, 10}, {28, -18}, {27, -17}, {27, -16}, {26, -15}};
    // The list islandNum chose, set on the first frame.
    CellList invisibleTiles;

    // The list for an island number; empty for any number but 0 to 4.
    const CellList& ListFor(int number) const;

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
};

} // namespace tavi
