#include "platform/tilemap_collider.hpp"

#include "platform/tilemap.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_set>
#include <vector>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {

// Cell (x, y) covers [x - 1/2, x + 1/2] x [y - 1/2, y + 1/2] in grid
// coordinates; doubling them keeps every corner on integers.
struct Run {
    // 0: a side where the first grid coordinate is constant, 1: the second.
    int axis;
    int line;
    // Which side of the line the drawn cell lies on; keeps the two borders
    // of diagonally touching cells apart.
    int side;
    int from, to;

    auto key() const { return std::tie(axis, line, side, from); }
};

std::uint64_t pack(int x, int y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
           static_cast<std::uint32_t>(y);
}

std::vector<Run> borderRuns(const Tilemap& map) {
    std::unordered_set<std::uint64_t> drawn;
    map.forEachCell([&](CellPos cell, const TileData& data) {
        if (data.sprite) drawn.insert(pack(cell.x, cell.y));
    });

    std::vector<Run> runs;
    for (std::uint64_t key : drawn) {
        const auto x = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
        const auto y = static_cast<int>(static_cast<std::uint32_t>(key));
        const auto empty = [&](int nx, int ny) { return !drawn.contains(pack(nx, ny)); };
        if (empty(x + 1, y)) runs.push_back({0, 2 * x + 1, -1, 2 * y - 1, 2 * y + 1});
        if (empty(x - 1, y)) runs.push_back({0, 2 * x - 1, +1, 2 * y - 1, 2 * y + 1});
        if (empty(x, y + 1)) runs.push_back({1, 2 * y + 1, -1, 2 * x - 1, 2 * x + 1});
        if (empty(x, y - 1)) runs.push_back({1, 2 * y - 1, +1, 2 * x - 1, 2 * x + 1});
    }

    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.key() < b.key(); });
    std::vector<Run> merged;
    for (const Run& r : runs) {
        Run* last = merged.empty() ? nullptr : &merged.back();
        if (last && last->axis == r.axis && last->line == r.line && last->side == r.side &&
            last->to == r.from)
            last->to = r.to;
        else
            merged.push_back(r);
    }
    return merged;
}

} // namespace

void TilemapCollider2D::buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const {
    const Tilemap* map = object().getComponent<Tilemap>();
    if (!map) {
        shape.setEmpty(toWorld(localToWorld, {}));
        return;
    }
    const Vec2 half = map->cellSize * 0.25f; // a doubled grid step is half a cell
    const auto corner = [&](int a, int b) {
        const auto fa = static_cast<float>(a), fb = static_cast<float>(b);
        return toWorld(localToWorld, {(fa - fb) * half.x, (fa + fb) * half.y});
    };

    std::vector<geom::Segment> segments;
    for (const Run& r : borderRuns(*map)) {
        if (r.axis == 0)
            segments.push_back({corner(r.line, r.from), corner(r.line, r.to)});
        else
            segments.push_back({corner(r.from, r.line), corner(r.to, r.line)});
    }
    if (segments.empty())
        shape.setEmpty(toWorld(localToWorld, {}));
    else
        shape.setOutline(segments);
}

namespace {
const ComponentRegistration<TilemapCollider2D> registration{"TilemapCollider2D", [](FieldList<TilemapCollider2D>& f) {
    f.add("offset", &TilemapCollider2D::offset);
}};
} // namespace

} // namespace tavi
