/*
 * Adds a turn by the first draw to the tile's standard transform: a draw of 0.5 turns it 45
 * degrees.
 */
#include "world/random_tile_rotation.hpp"

#include "platform/tile_kinds.hpp"

namespace tavi {

void RandomTileRotation::vary(TileData& data, const Draws& r) const {
    Affine turned = Affine::TRS({}, {0, 0, 90 * r[0]}, {1, 1, 1}) * data.transform;
    // Cleared so that the tile turns without shifting.
    turned.t = {};
    data.transform = turned;
}

namespace {
const TileKindRegistration<RandomTileRotation> registration{
    "RandomTileRotation", {"m_Sprites"}, RandomTile::ReadSprites<RandomTileRotation>};
} // namespace

} // namespace tavi
