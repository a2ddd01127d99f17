#pragma once
// A tile kind that turns each tile by a stable angle from 0 to 90 degrees in
// the view's plane and picks its sprite from m_Sprites: scattered pebbles
// and blossoms that never line up.

#include "world/random_tile.hpp"

namespace tavi {

class RandomTileRotation : public RandomTile {
protected:
    void vary(TileData& data, const Draws& r) const override;
};

} // namespace tavi
