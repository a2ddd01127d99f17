/*
 * Implements the diamond grid: converting between cells and positions, storing each cell's tile
 * with its cached drawing data, and reading tile runs from scene files. setTile asks the tile for
 * that data and refreshTile asks again; the getters and drawing then work from the cache. Adding
 * or removing cells invalidates the lazily sorted draw order, and a change in whether a cell has a
 * sprite is passed to the collider on the same object.
 */
#include "platform/tilemap.hpp"

#include "platform/scene_file/component_types.hpp"
#include "platform/tile_kinds.hpp"
#include "platform/tilemap_collider.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {

// Going through uint32 keeps a negative coordinate from sign-extending into the upper 32 bits. The
// final shift folds high bits into the low ones, which matter when buckets are picked by the low
// end of the hash.
std::size_t CellPosHash::operator()(CellPos c) const {
    // Large odd multipliers spread neighbouring cells over the buckets.
    const auto mix =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) * 0x9E3779B97F4A7C15ull ^
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.y)) * 0xC2B2AE3D27D4EB4Full ^
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.z)) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(mix ^ (mix >> 29));
}

// The cell and map are ignored, so cells sharing a standard tile start out identical. A derived
// kind uses them to vary the result.
void Tile::getTileData(CellPos, const Tilemap&, TileData& data) const {
    data.sprite = sprite;
    data.color = color;
    data.transform = transform;
    data.flags = flags;
}

Vec3 Tilemap::cellToLocal(CellPos cell) const {
    const auto x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
    // With cellSize (1, 0.5), cell (2, 1) lands at x = (2 - 1) * 0.5 = 0.5 and y = (2 + 1) * 0.25
    // = 0.75.
    return {(x - y) * cellSize.x * 0.5f, (x + y) * cellSize.y * 0.5f, static_cast<float>(cell.z)};
}

Vec3 Tilemap::cellToWorld(CellPos cell) const {
    return object().transformPoint(cellToLocal(cell));
}

CellPos Tilemap::localToCell(Vec3 local) const {
    // A flat grid has no inverse, so a zero size gives cell (0, 0, 0) instead of dividing by zero.
    if (cellSize.x == 0 || cellSize.y == 0) return {};
    // Grid coordinates: the cell centres sit on integers.
    const double a = local.x / static_cast<double>(cellSize.x),
                 b = local.y / static_cast<double>(cellSize.y);
    const auto toCell = [](double g) {
        // floor rather than a plain cast, which would round negatives towards zero: g = -0.7 must
        // give cell -1, not 0. The clamp keeps far-off points within int, where the cast is
        // defined.
        return static_cast<int>(std::clamp(std::floor(g + 0.5), -1e9, 1e9));
    };
    // Inverts cellToLocal: for local (0.5, 0.75) and cellSize (1, 0.5), a = 0.5 and b = 1.5, so x
    // = b + a = 2 and y = b - a = 1.
    return {toCell(b + a), toCell(b - a), 0};
}

CellPos Tilemap::worldToCell(Vec3 world) const {
    return localToCell(object().inverseTransformPoint(world));
}

Tilemap::Cell* Tilemap::find(CellPos cell) {
    const auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : &it->second;
}

const Tilemap::Cell* Tilemap::find(CellPos cell) const {
    const auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Tile> Tilemap::getTile(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? c->tile : nullptr;
}

void Tilemap::setTile(CellPos cell, std::shared_ptr<const Tile> tile) {
    const Cell* before = find(cell);
    // Taken as a bool now, because erasing the cell below leaves the pointer dangling.
    const bool drawnBefore = before && before->data.sprite;
    if (!tile) {
        if (!before) return;
        cells_.erase(cell);
        drawOrderValid_ = false;
    } else {
        // The order depends on cell positions alone, so replacing the tile of an occupied cell
        // leaves it valid.
        if (!before) drawOrderValid_ = false;
        Cell& c = cells_[cell];
        // Starts from defaults, so nothing of the previous tile or of the map's per-cell colour,
        // transform and flags survives where the new kind leaves a field unset.
        c.data = TileData{};
        tile->getTileData(cell, *this, c.data);
        c.tile = std::move(tile);
    }
    const Cell* after = find(cell);
    // The collider hears only of a cell gaining or losing its sprite; swapping one sprite for
    // another, or placing a blank tile in an empty cell, is not reported.
    if (drawnBefore != (after && after->data.sprite)) outlineChanged();
}

void Tilemap::clearAllTiles() {
    if (cells_.empty()) return;
    cells_.clear();
    drawOrderValid_ = false;
    outlineChanged();
}

const TileData* Tilemap::tileData(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? &c->data : nullptr;
}

SpriteRef Tilemap::getSprite(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? c->data.sprite : nullptr;
}

Rgba Tilemap::getColor(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? c->data.color : Rgba{};
}

void Tilemap::setColor(CellPos cell, Rgba color) {
    if (Cell* c = find(cell); c && !hasFlags(c->data.flags, TileFlags::LockColor))
        c->data.color = color;
}

TileFlags Tilemap::getTileFlags(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? c->data.flags : TileFlags::None;
}

// Changes ownership only. Setting LockColor again leaves the map's colour in place until
// refreshTile fetches the kind's.
void Tilemap::setTileFlags(CellPos cell, TileFlags flags) {
    if (Cell* c = find(cell)) c->data.flags = flags;
}

void Tilemap::removeTileFlags(CellPos cell, TileFlags flags) {
    // Clears just the named bits: removing LockColor (1) from both locks (3) leaves LockTransform
    // (2).
    if (Cell* c = find(cell)) c->data.flags = c->data.flags & ~flags;
}

Affine Tilemap::getTransformMatrix(CellPos cell) const {
    const Cell* c = find(cell);
    return c ? c->data.transform : Affine{};
}

void Tilemap::setTransformMatrix(CellPos cell, const Affine& transform) {
    if (Cell* c = find(cell); c && !hasFlags(c->data.flags, TileFlags::LockTransform))
        c->data.transform = transform;
}

void Tilemap::refreshTile(CellPos cell) {
    Cell* c = find(cell);
    if (!c) return;
    const bool drawnBefore = c->data.sprite != nullptr;
    TileData fresh;
    // The tile is not null here, since setTile erases a cell instead of storing a null one.
    c->tile->getTileData(cell, *this, fresh);
    c->data.sprite = std::move(fresh.sprite);
    // The cell's own flags decide, and fresh.flags is dropped; copying it would bring back a lock
    // the map had cleared and overwrite its colour.
    if (hasFlags(c->data.flags, TileFlags::LockColor)) c->data.color = fresh.color;
    if (hasFlags(c->data.flags, TileFlags::LockTransform)) c->data.transform = fresh.transform;
    if (drawnBefore != (c->data.sprite != nullptr)) outlineChanged();
}

// Sorted only when cells were added or removed since the last call, so drawing an unchanged map
// costs no sort.
const std::vector<CellPos>& Tilemap::drawOrder() const {
    if (!drawOrderValid_) {
        drawOrder_.clear();
        drawOrder_.reserve(cells_.size());
        for (const auto& entry : cells_)
            drawOrder_.push_back(entry.first);
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](CellPos a, CellPos b) {
            // Cell (1, 1), with sum 2, comes before (1, 0), with sum 1. Equal sum, z and x also
            // mean equal y, so no two cells tie and the result does not depend on the hash map's
            // order.
            if (a.x + a.y != b.x + b.y) return a.x + a.y > b.x + b.y;
            if (a.z != b.z) return a.z < b.z;
            return a.x < b.x;
        });
        drawOrderValid_ = true;
    }
    return drawOrder_;
}

void Tilemap::outlineChanged() {
    if (auto* collider = object().getComponent<TilemapCollider2D>()) collider->shapeChanged();
}


namespace {

// "tiles": [{"sprite": "grass", "from": [x0, y0], "to": [x1, y1]},
//           {"sprite": "stone", "cells": [[x, y], ...], "color": [...], "z": 0},
//           {"blank": true, "cells": [[x, y]]},
//           {"kind": "RandomTileRotation", "m_Sprites": [...], "cells": [...]}]
// One tile per entry, shared by its cells; a blank tile has no sprite. The
// tile itself is read as tile_kinds.hpp says.
void readTiles(Tilemap& map, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of tile runs, got " + describe(j));
    // Runs are placed in file order, so where two overlap the later one wins.
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& run = j[i];
        const std::string at = "[" + std::to_string(i) + "]: ";
        if (!run.is_object()) throw FieldError(at + "expected {\"sprite\": ..., \"cells\" or \"from\"/\"to\"}");
        std::shared_ptr<Tile> tile;
        try {
            // The listed keys belong to the run and are read below; without them here, the tile
            // reader would refuse them as unknown.
            tile = TileKinds::read(run, ctx, {"cells", "from", "to", "z"});
        } catch (const FieldError& e) {
            // Adds the run's index, so a fault in the third run starts with "[2]: ".
            throw FieldError(at + e.what());
        }
        int z = 0;
        if (run.contains("z")) FieldCodec<int>::read(run["z"], z, ctx);
        std::vector<CellPos> cells;
        // "cells" takes precedence when a run also has "from" and "to".
        if (run.contains("cells")) {
            std::vector<std::array<int, 2>> listed;
            FieldCodec<std::vector<std::array<int, 2>>>::read(run["cells"], listed, ctx);
            for (const auto& c : listed) cells.push_back({c[0], c[1], z});
        } else if (run.contains("from") && run.contains("to")) {
            std::array<int, 2> from{}, to{};
            FieldCodec<std::array<int, 2>>::read(run["from"], from, ctx);
            FieldCodec<std::array<int, 2>>::read(run["to"], to, ctx);
            // The corners may come in either order and both are included: from [2, 0] to [0, 1]
            // covers x 0 to 2 and y 0 to 1, six cells.
            for (int x = std::min(from[0], to[0]); x <= std::max(from[0], to[0]); ++x)
                for (int y = std::min(from[1], to[1]); y <= std::max(from[1], to[1]); ++y) cells.push_back({x, y, z});
        } else {
            throw FieldError(at + "a tile run needs \"cells\" or \"from\" and \"to\"");
        }
        for (const CellPos& c : cells) map.setTile(c, tile);
    }
}

const ComponentRegistration<Tilemap> registration{"Tilemap", [](FieldList<Tilemap>& f) {
    // Written out, "tiles" is only a count such as "6 cells", not a list that readTiles could
    // load.
    f.add("cellSize", &Tilemap::cellSize)
        .addCustom("tiles", readTiles, [](const Tilemap& map) { return std::to_string(map.tileCount()) + " cells"; });
}};

} // namespace

} // namespace tavi
