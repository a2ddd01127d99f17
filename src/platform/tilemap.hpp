#pragma once
// Isometric tile maps. Cells form a diamond grid: cell (x, y) is centred at
// local ((x - y) * cellSize.x / 2, (x + y) * cellSize.y / 2), so +x runs up
// to the right and +y up to the left, and each cell is a diamond cellSize
// wide and high. z is a drawing layer and goes to local z unchanged.
//
// A cell holds a tile kind (Tile) and the drawing data the kind computed for
// it when it was placed or refreshed. The cell's flags say who owns its
// colour and transform: while LockColor (or LockTransform) is set, the kind
// does, and setColor (setTransformMatrix) on the map is ignored; once cleared,
// the map's per-cell value stands, even across refreshTile.

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/scene_object.hpp"
#include "platform/sprite.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavi {

struct CellPos {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const CellPos&) const = default;
};

struct CellPosHash {
    std::size_t operator()(CellPos c) const;
};

enum class TileFlags : std::uint8_t {
    None = 0,
    LockColor = 1 << 0,
    LockTransform = 1 << 1,
};
constexpr TileFlags operator|(TileFlags a, TileFlags b) {
    return static_cast<TileFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr TileFlags operator&(TileFlags a, TileFlags b) {
    return static_cast<TileFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr TileFlags operator~(TileFlags a) {
    return static_cast<TileFlags>(~static_cast<std::uint8_t>(a) & 0x3);
}
constexpr bool hasFlags(TileFlags set, TileFlags wanted) {
    return (set & wanted) == wanted;
}

// What the map draws for one cell.
struct TileData {
    SpriteRef sprite;
    Rgba color;
    // Applied at the cell's centre, before the map's own transform.
    Affine transform;
    TileFlags flags = TileFlags::LockColor;
};

class Tilemap;

// The standard tile kind; derived kinds compute per-cell drawing data.
class Tile {
public:
    virtual ~Tile() = default;

    SpriteRef sprite;
    Rgba color;
    TileFlags flags = TileFlags::LockColor;
    Affine transform;

    // Fills data for cell; the standard kind copies its own fields. Asked
    // whenever the cell is set or refreshed, and the answer is cached.
    virtual void getTileData(CellPos cell, const Tilemap& map, TileData& data) const;
};

class Tilemap : public Component {
public:
    // After changing it on a map with cells, call shapeChanged() on its collider.
    Vec2 cellSize{1, 0.5f};

    // The cell's centre.
    Vec3 cellToLocal(CellPos cell) const;
    Vec3 cellToWorld(CellPos cell) const;
    // The cell whose diamond holds the point (x and y only; z of the cell is
    // 0). A point on a border belongs to the cell on its +x or +y side.
    CellPos localToCell(Vec3 local) const;
    CellPos worldToCell(Vec3 world) const;

    bool hasTile(CellPos cell) const { return find(cell) != nullptr; }
    std::shared_ptr<const Tile> getTile(CellPos cell) const;
    // Places the kind and asks it for the cell's drawing data, flags included;
    // nullptr clears the cell.
    void setTile(CellPos cell, std::shared_ptr<const Tile> tile);
    void clearAllTiles();
    std::size_t tileCount() const { return cells_.size(); }

    // The cell's drawing data, or nullptr for an empty cell.
    const TileData* tileData(CellPos cell) const;
    SpriteRef getSprite(CellPos cell) const;
    // White for an empty cell.
    Rgba getColor(CellPos cell) const;
    void setColor(CellPos cell, Rgba color);
    TileFlags getTileFlags(CellPos cell) const;
    void setTileFlags(CellPos cell, TileFlags flags);
    void removeTileFlags(CellPos cell, TileFlags flags);
    Affine getTransformMatrix(CellPos cell) const;
    void setTransformMatrix(CellPos cell, const Affine& transform);
    // Asks the kind again: the sprite, and the colour and transform the flags
    // leave to it.
    void refreshTile(CellPos cell);

    struct DrawnCell {
        CellPos cell;
        const TileData& data;
        // Tile space (sprite centred on the cell) to world.
        Affine tileToWorld;
    };
    // Every cell, back to front: higher x + y first (further up the screen);
    // within a row, lower z first, then lower x (left to right).
    template <class F> void forEachInDrawOrder(F&& f) const {
        const Affine& toWorld = object().localToWorld();
        for (const CellPos& cell : drawOrder()) {
            const TileData& data = cells_.at(cell).data;
            f(DrawnCell{cell, data,
                        toWorld * Affine::TRS(cellToLocal(cell), {}, {1, 1, 1}) * data.transform});
        }
    }
    // Every cell, in no particular order.
    template <class F> void forEachCell(F&& f) const {
        for (const auto& [cell, content] : cells_)
            f(cell, content.data);
    }

private:
    struct Cell {
        std::shared_ptr<const Tile> tile;
        TileData data;
    };

    Cell* find(CellPos cell);
    const Cell* find(CellPos cell) const;
    const std::vector<CellPos>& drawOrder() const;
    // Tells the collider on this object that the set of drawn cells changed.
    void outlineChanged();

    std::unordered_map<CellPos, Cell, CellPosHash> cells_;
    mutable std::vector<CellPos> drawOrder_;
    mutable bool drawOrderValid_ = false;
};

} // namespace tavi
