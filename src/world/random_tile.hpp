#pragma once
// The base of the tile kinds that vary each placed tile by a pseudo-random
// choice seeded from its cell, so a painted area looks irregular but is
// drawn the same every time. Four draws are taken for every cell whatever
// the kind, so the sprite chosen is the same for either kind.

#include "platform/scene_file/field_codec.hpp"
#include "platform/tilemap.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace tavi {

class RandomTile : public Tile {
public:
    std::vector<SpriteRef> m_Sprites;

    using Draws = std::array<float, 4>;
    // The generator's seed for a cell: a hash of x and y alone.
    static std::int32_t CellSeed(int x, int y);
    // r1 ... r4 in [0, 1] for the cell.
    static Draws CellDraws(int x, int y);

    void getTileData(CellPos cell, const Tilemap& map, TileData& data) const final;

    // A kind's tile object in a scene file: "m_Sprites": [sprite names].
    template <class Kind>
    static void ReadSprites(Kind& tile, const Json& j, LoadContext& ctx) {
        if (j.contains("m_Sprites")) FieldCodec<std::vector<SpriteRef>>::read(j["m_Sprites"], tile.m_Sprites, ctx);
    }

protected:
    // The kind's own change to the standard data, from the cell's draws.
    virtual void vary(TileData& data, const Draws& r) const = 0;
};

} // namespace tavi
