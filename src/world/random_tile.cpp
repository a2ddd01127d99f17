/*
 * Each cell's coordinates are hashed to a seed, and the seed gives four draws. The first three are
 * there for a kind's vary, and the fourth picks the sprite.
 */
#include "world/random_tile.hpp"

#include "platform/random.hpp"
#include "platform/tile_kinds.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {

std::int32_t RandomTile::CellSeed(int x, int y) {
    // Widened to 64 bits so that a large x can't overflow a signed int; the unsigned steps below
    // wrap by design.
    const std::int64_t b = static_cast<std::int64_t>(x) * 32769 + 2882343476LL;
    const std::uint32_t c = static_cast<std::uint32_t>(x) * 32769u - 1252720161u;
    const std::int64_t d = static_cast<std::int64_t>(static_cast<std::uint32_t>(b) >> 11) ^
                           static_cast<std::int64_t>(y) ^ static_cast<std::int64_t>(c);
    const std::uint32_t e = static_cast<std::uint32_t>(d) * 129u;
    return static_cast<std::int32_t>((e + 88294316u) ^ (e * 2048u + 1620568064u));
}

RandomTile::Draws RandomTile::CellDraws(int x, int y) {
    RandomState generator(static_cast<std::uint32_t>(CellSeed(x, y)));
    Draws r{};
    for (float& v : r) v = generator.value();
    return r;
}

void RandomTile::getTileData(CellPos cell, const Tilemap& map, TileData& data) const {
    Tile::getTileData(cell, map, data);
    if (m_Sprites.empty()) return;
    const Draws r = CellDraws(cell.x, cell.y);
    vary(data, r);
    // The kind owns the transform, so a refresh keeps it.
    data.flags = data.flags | TileFlags::LockTransform;
    const auto count = static_cast<int>(m_Sprites.size());
    // A draw of exactly 1 would index past the end: with three sprites, 0.5 gives 1, and 1.0 gives
    // 3, cut to 2.
    const int index = std::min(static_cast<int>(std::floor(r[3] * static_cast<float>(count))), count - 1);
    data.sprite = m_Sprites[static_cast<std::size_t>(index)];
}

} // namespace tavi
