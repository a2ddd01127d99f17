#pragma once
// A tile kind that shifts each tile by a stable offset of up to one unit on
// each axis and picks its sprite from m_Sprites: pads and stones strewn
// off the grid.

#include "world/random_tile.hpp"

namespace tavi {

class RandomTileTranslation : public RandomTile {
protected:
    void vary(TileData& data, const Draws& r) const override;
};

} // namespace tavi
