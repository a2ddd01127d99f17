#pragma once
// The broad phase: a uniform grid of square cells kCellSize units wide over
// the area the colliders occupy, each cell listing the entries whose box
// overlaps it. A segment query walks only the cells along the segment, so it
// touches the few entries near it however many the scene holds. The grid
// grows when an entry lands outside it; entries that would span more than
// kMaxCellsPerEntry cells (a whole island's outline, a backdrop), or lie
// beyond kMaxCellsPerAxis cells, go to a short list every query checks.
//
// Against a dynamic AABB tree this halves the broad phase of the way-point
// search's segment queries (the tree's descent mispredicts at every level); the
// islands' scale (objects a unit or two across, scenes a few hundred units
// wide) suits one fixed cell size.

#include "platform/physics/geometry.hpp"
#include "platform/physics/grid_frame.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tavi::geom {

template <class Payload> class BroadPhaseGrid {
public:
    static constexpr float kCellSize = 4;
    static constexpr int kMaxCellsPerAxis = 1024;
    static constexpr int kMaxCellsPerEntry = 64;

    int insert(const Aabb& box, Payload payload) {
        int id;
        if (free_.empty()) {
            id = static_cast<int>(entries_.size());
            entries_.emplace_back();
        } else {
            id = free_.back();
            free_.pop_back();
        }
        Entry& e = entries_[static_cast<std::size_t>(id)];
        e = Entry{};
        e.box = box;
        e.payload = payload;
        e.live = true;
        stamps_.resize(entries_.size());
        file(id);
        return id;
    }

    void remove(int id) {
        unfile(id);
        entries_[static_cast<std::size_t>(id)].live = false;
        free_.push_back(id);
    }

    void update(int id, const Aabb& box) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        e.box = box;
        if (!e.big && e.rect == rectOf(box)) {
            if (packed_) repackBox(id);
            return;
        }
        unfile(id);
        file(id);
    }

    const Aabb& box(int id) const { return entries_[static_cast<std::size_t>(id)].box; }

    // Calls f(payload) once for each entry whose box overlaps area.
    template <class F> void query(const Aabb& area, F&& f) {
        const std::uint32_t stamp = nextStamp();
        const auto visit = [&](const Aabb& box, int id, const Payload& payload) {
            if (!box.overlaps(area) || !firstVisit(id, stamp)) return;
            f(payload);
        };
        for (int id : big_)
            visit(entry(id).box, id, entry(id).payload);
        if (frame_.empty() || !frame_.area().overlaps(area)) return;
        pack();
        const Rect r = rectOf(area);
        for (int row = r.row0; row <= r.row1; ++row)
            for (int col = r.col0; col <= r.col1; ++col)
                for (const Item& item : packedCell(frame_.index(row, col)))
                    visit(item.box, item.id, item.payload);
    }

    // Calls f(payload, maxT) once for each entry whose box the cast
    // p + t * d, t in [0, maxT], passes; f returns the new maxT, so a search
    // for the nearest hit stops at the cells beyond the best one found.
    template <class F> void cast(Vec2 p, Vec2 d, float maxT, F&& f) {
        const std::uint32_t stamp = nextStamp();
        const Vec2 absD{std::fabs(d.x), std::fabs(d.y)};
        Aabb reach = Aabb::Of(p, p + d * maxT);
        // Separating axes without a division: the cast's box, then the
        // normal of its line.
        const auto passes = [&](const Aabb& box) {
            if (!reach.overlaps(box)) return false;
            const Vec2 c = (box.lo + box.hi) * 0.5f, h = (box.hi - box.lo) * 0.5f;
            return std::fabs(d.x * (c.y - p.y) - d.y * (c.x - p.x)) <= absD.x * h.y + absD.y * h.x;
        };
        const auto take = [&](const Payload& payload) {
            const float t = f(payload, maxT);
            if (t < maxT) reach = Aabb::Of(p, p + d * (maxT = t));
        };
        // A box the cast misses now it misses later too (reach only
        // shrinks), so the visit mark waits until a box passes.
        for (int id : big_)
            if (passes(entry(id).box) && firstVisit(id, stamp)) take(entry(id).payload);
        if (frame_.empty()) return;
        pack();
        const float walked = maxT;
        frame_.walk(p, p + d * walked, kContactEpsilon, [&](const GridFrame::Cell& cell) {
            for (const Item& item : packedCell(frame_.index(cell.row, cell.col)))
                if (passes(item.box) && firstVisit(item.id, stamp)) take(item.payload);
            return maxT <= cell.tExit * walked;
        });
    }

private:
    struct Rect {
        int row0 = 0, col0 = 0, row1 = -1, col1 = -1;
        bool operator==(const Rect&) const = default;
    };
    struct Entry {
        Aabb box;
        Payload payload{};
        Rect rect;
        bool big = false;
        bool live = false;
    };
    // An entry as a cell lists it for the queries: its box beside its id, so
    // that the entries a query passes by are rejected without leaving the
    // cell's list.
    struct Item {
        Aabb box;
        Payload payload;
        int id;
    };

    Entry& entry(int id) { return entries_[static_cast<std::size_t>(id)]; }

    // The cell lists in one flat block for the queries, remade after any
    // filing: cell c holds packedItems_[packedStart_[c] .. packedStart_[c + 1]).
    void pack() {
        if (packed_) return;
        packed_ = true;
        packedStart_.assign(cells_.size() + 1, 0);
        for (std::size_t c = 0; c < cells_.size(); ++c)
            packedStart_[c + 1] = packedStart_[c] + static_cast<std::uint32_t>(cells_[c].size());
        packedItems_.clear();
        packedItems_.reserve(packedStart_.back());
        for (const std::vector<int>& cell : cells_)
            for (int id : cell)
                packedItems_.push_back({entry(id).box, entry(id).payload, id});
    }
    std::span<Item> packedCell(int c) {
        const auto i = static_cast<std::size_t>(c);
        return {packedItems_.data() + packedStart_[i], packedItems_.data() + packedStart_[i + 1]};
    }
    // A new box filed in the same cells: the packed copies follow.
    void repackBox(int id) {
        const Entry& e = entry(id);
        for (int row = e.rect.row0; row <= e.rect.row1; ++row)
            for (int col = e.rect.col0; col <= e.rect.col1; ++col)
                for (Item& item : packedCell(frame_.index(row, col)))
                    if (item.id == id) item.box = e.box;
    }

    // Marks the entry seen by the query of this stamp; false if it was.
    bool firstVisit(int id, std::uint32_t stamp) {
        std::uint32_t& seen = stamps_[static_cast<std::size_t>(id)];
        if (seen == stamp) return false;
        seen = stamp;
        return true;
    }
    std::uint32_t nextStamp() {
        if (++stamp_ == 0) { // wrapped: old stamps could collide
            std::fill(stamps_.begin(), stamps_.end(), 0);
            stamp_ = 1;
        }
        return stamp_;
    }

    Rect rectOf(const Aabb& box) const {
        return {frame_.rowOf(box.lo.y), frame_.colOf(box.lo.x), frame_.rowOf(box.hi.y),
                frame_.colOf(box.hi.x)};
    }

    static long cellsOf(const Aabb& box) {
        // A box too wide to count (or not a number at all) is simply big.
        const auto span = [](float lo, float hi) {
            const float cells = (hi - lo) / kCellSize;
            return cells < kMaxCellsPerEntry ? static_cast<long>(cells) + 2
                                             : kMaxCellsPerEntry + 2L;
        };
        return span(box.lo.x, box.hi.x) * span(box.lo.y, box.hi.y);
    }

    void file(int id, bool mayGrow = true) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        e.big =
            cellsOf(e.box) > kMaxCellsPerEntry || !(fits(e.box) || (mayGrow && grow(e.box, id)));
        if (e.big) {
            big_.push_back(id);
            return;
        }
        packed_ = false;
        e.rect = rectOf(e.box);
        for (int row = e.rect.row0; row <= e.rect.row1; ++row)
            for (int col = e.rect.col0; col <= e.rect.col1; ++col)
                cells_[static_cast<std::size_t>(frame_.index(row, col))].push_back(id);
    }

    void unfile(int id) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        const auto drop = [id](std::vector<int>& list) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] == id) {
                    list[i] = list.back();
                    list.pop_back();
                    return;
                }
        };
        if (e.big) {
            drop(big_);
            return;
        }
        packed_ = false;
        for (int row = e.rect.row0; row <= e.rect.row1; ++row)
            for (int col = e.rect.col0; col <= e.rect.col1; ++col)
                drop(cells_[static_cast<std::size_t>(frame_.index(row, col))]);
    }

    bool fits(const Aabb& box) const { return !frame_.empty() && frame_.area().contains(box); }

    // Grows the grid to take box and refiles every entry but the one being
    // filed; false when the grid would pass kMaxCellsPerAxis.
    bool grow(const Aabb& box, int filing) {
        // Room to spare on every side, so that a scene being built does not
        // regrow at every object.
        const float slack = 8 * kCellSize;
        const Aabb want = (frame_.empty() ? box : Aabb::Union(frame_.area(), box)).expanded(slack);
        const auto across = [](float lo, float hi) { return std::ceil((hi - lo) / kCellSize); };
        const float cols = across(want.lo.x, want.hi.x), rows = across(want.lo.y, want.hi.y);
        if (!(cols <= kMaxCellsPerAxis && rows <= kMaxCellsPerAxis)) return false;

        frame_ = {want.lo, kCellSize, kCellSize, static_cast<int>(cols), static_cast<int>(rows)};
        cells_.assign(static_cast<std::size_t>(frame_.cellCount()), {});
        packed_ = false;
        big_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live && static_cast<int>(i) != filing) file(static_cast<int>(i), false);
        return true;
    }

    GridFrame frame_;
    std::vector<std::vector<int>> cells_;
    std::vector<std::uint32_t> packedStart_;
    std::vector<Item> packedItems_;
    bool packed_ = false;
    std::vector<int> big_;
    std::vector<Entry> entries_;
    // The stamp of the last query that saw each entry.
    std::vector<std::uint32_t> stamps_;
    std::vector<int> free_;
    std::uint32_t stamp_ = 0;
};

} // namespace tavi::geom
