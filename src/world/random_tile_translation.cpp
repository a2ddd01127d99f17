/*
 * Puts a shift by the second and third draws in place of the standard transform; no draw is
 * negative, so neither is the shift.
 */
#include "world/random_tile_translation.hpp"

#include "platform/tile_kinds.hpp"

namespace tavi {

void RandomTileTranslation::vary(TileData& data, const Draws& r) const {
    data.transform = Affine::TRS({r[1], r[2], 0}, {}, {1, 1, 1});
}

namespace {
const TileKindRegistration<RandomTileTranslation> registration{
    "RandomTileTranslation", {"m_Sprites"}, RandomTile::ReadSprites<RandomTileTranslation>};
} // namespace

} // namespace tavi
