#pragma once
// Makes the lake crossing's cells of a tile map transparent while keeping
// their tiles (they are walked on, drawn by what lies on them), and
// withholds the crossing cell itself until the lake ball puzzle is solved:
// a blank tile there has no sprite and so no part in the walkable outline.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/tilemap.hpp"

#include <array>
#include <memory>
#include <vector>

namespace tavi {

class InvisibleTiles : public Component {
public:
    using CellList = std::vector<std::array<int, 2>>;
    static constexpr CellPos kCrossing{-8, 42, 0};

    Ref<Tilemap> tileMap;
    // The tile that belongs in the crossing cell.
    std::shared_ptr<const Tile> tileToAddBack;
    Rgba invisible{1, 1, 1, 0};
    // The cells the crossing's walk runs over; the crossing cell and (-2, 46)
    // are listed twice, which changes nothing.
    CellList invisibleTiles{{0, 44},  {-8, 42}, {-7, 42}, {-7, 43}, {-6, 44}, {-6, 45}, {-5, 45}, {-4, 46},
                            {-4, 47}, {-3, 47}, {-2, 46}, {-2, 45}, {-6, 43}, {-5, 44}, {-1, 44}, {0, 45},
                            {-2, 44}, {-2, 43}, {-1, 43}, {0, 43},  {1, 44},  {1, 45},  {1, 46},  {1, 47},
                            {2, 48},  {-2, 46}, {-8, 42}, {-3, 46}, {2, 46},  {2, 47},  {3, 48},  {-3, 45}};

    // Puts tileToAddBack into the crossing cell, transparent: the crossing
    // becomes part of the surface, still unseen.
    void AddRemovedTile();

    // Clears the flags of each listed cell of the map and gives it the colour.
    static void MakeInvisible(Tilemap& map, const CellList& cells, Rgba colour);

    void validate(SceneCheck& check) const override;

protected:
    void start() override;
};

} // namespace tavi
