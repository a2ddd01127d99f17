#pragma once
// The broad phase: a uniform grid of cells kCellW by kCellH units over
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
#include <bit>
#include <limits>
#include <cstdint>
#include <span>
#include <vector>

namespace tavi::geom {

template <class Payload> class BroadPhaseGrid {
public:
    // Cells three times as tall as wide: a cast walks the grid row by row,
    // each row's cells lying side by side in memory, so that fewer rows
    // (each a little fuller) cost less than square cells. About a tenth off
    // the way-point search among dense colliders, a quarter among sparse ones.
    static constexpr float kCellW = 4, kCellH = 12;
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
            if (isPacked_) repackBox(id);
            return;
        }
        unfile(id);
        file(id);
    }

    const Aabb& box(int id) const { return entries_[static_cast<std::size_t>(id)].box; }

    // Calls f(payload) once for each entry whose box overlaps area.
    template <class F> void query(const Aabb& area, F&& f) {
        const std::uint32_t stamp = nextStamp();
        for (int id : big_)
            if (entry(id).box.overlaps(area) && firstVisit(id, stamp)) f(entry(id).payload);
        if (frame_.empty() || !frame_.area().overlaps(area)) return;
        pack();
        const Rect r = rectOf(area);
        for (int row = r.row0; row <= r.row1; ++row)
            for (const Block& block : rowSpan(row, r.col0, r.col1))
                for (int k = 0; k < kLanes; ++k)
                    if (block.box(k).overlaps(area) && firstVisit(block.id[k], stamp))
                        f(block.payload[k]);
    }

    // Calls f(payload, maxT) once for each entry whose box the cast
    // p + t * d, t in [0, maxT], passes; f returns the new maxT, so a search
    // for the nearest hit stops at the rows beyond the best one found.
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
        CastLanes lanesOfCast(reach, p, d, absD);
        frame_.walkRows(p, p + d * walked, kContactEpsilon, [&](const GridFrame::Row& row) {
            for (const Block& block : rowSpan(row.row, row.colFirst, row.colLast)) {
                unsigned lanes = block.passing(lanesOfCast);
                while (lanes != 0) {
                    const int k = std::countr_zero(lanes);
                    lanes &= lanes - 1;
                    if (!firstVisit(block.id[k], stamp)) continue;
                    const float before = maxT;
                    take(block.payload[k]);
                    // A nearer hit shrank reach: the lanes left are tested again.
                    if (maxT != before) {
                        lanesOfCast = CastLanes(reach, p, d, absD);
                        lanes &= block.passing(lanesOfCast);
                    }
                }
            }
            return maxT <= row.tExit * walked;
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
    static constexpr int kLanes = 4;
    using Lanes = float __attribute__((vector_size(16)));
    using LaneMask = std::int32_t __attribute__((vector_size(16)));
    static Lanes splat(float v) { return Lanes{v, v, v, v}; }
    static LaneMask splat(std::int32_t v) { return LaneMask{v, v, v, v}; }
    // A cast's terms, one per lane.
    struct CastLanes {
        Lanes reachLoX, reachLoY, reachHiX, reachHiY, px, py, dx, dy, absDx, absDy;
        CastLanes(const Aabb& reach, Vec2 p, Vec2 d, Vec2 absD)
            : reachLoX(splat(reach.lo.x)), reachLoY(splat(reach.lo.y)),
              reachHiX(splat(reach.hi.x)), reachHiY(splat(reach.hi.y)), px(splat(p.x)),
              py(splat(p.y)), dx(splat(d.x)), dy(splat(d.y)), absDx(splat(absD.x)),
              absDy(splat(absD.y)) {}
    };

    // kLanes items of a cell's list, boxes split by coordinate so that they
    // are tested at once. A cell's last block is filled up with boxes that
    // nothing overlaps.
    struct Block {
        static constexpr float kInf = std::numeric_limits<float>::infinity();
        Lanes loX = splat(kInf), loY = splat(kInf), hiX = splat(-kInf), hiY = splat(-kInf);
        Payload payload[kLanes]{};
        int id[kLanes] = {-1, -1, -1, -1};

        Aabb box(int k) const { return {{loX[k], loY[k]}, {hiX[k], hiY[k]}}; }
        void setBox(int k, const Aabb& b) {
            loX[k] = b.lo.x;
            loY[k] = b.lo.y;
            hiX[k] = b.hi.x;
            hiY[k] = b.hi.y;
        }
        // Bit k set when box k passes the cast's test in cast(), computed as
        // it computes it.
        unsigned passing(const CastLanes& c) const {
            LaneMask in = (c.reachLoX <= hiX) & (loX <= c.reachHiX) & (c.reachLoY <= hiY) &
                          (loY <= c.reachHiY);
            const Lanes half = splat(0.5f);
            const Lanes cx = (loX + hiX) * half, cy = (loY + hiY) * half;
            const Lanes ex = (hiX - loX) * half, ey = (hiY - loY) * half;
            const Lanes side = c.dx * (cy - c.py) - c.dy * (cx - c.px);
            const Lanes absSide = (Lanes)((LaneMask)side & splat(0x7fffffff));
            in &= absSide <= c.absDx * ey + c.absDy * ex;
#if defined(__SSE__)
            // One instruction for the four sign bits; the lanes are all ones
            // or all zeros.
            return static_cast<unsigned>(__builtin_ia32_movmskps((Lanes)in));
#else
            return static_cast<unsigned>((in[0] & 1) | (in[1] & 2) | (in[2] & 4) | (in[3] & 8));
#endif
        }
    };

    Entry& entry(int id) { return entries_[static_cast<std::size_t>(id)]; }

    // The blocks of the cells col0 .. col1 (either way round) of a row: one
    // run, the cells of a row lying side by side.
    std::span<Block> rowSpan(int row, int col0, int col1) {
        const auto a = static_cast<std::size_t>(frame_.index(row, std::min(col0, col1)));
        const auto b = static_cast<std::size_t>(frame_.index(row, std::max(col0, col1)));
        return {blocks_.data() + blockStart_[a], blocks_.data() + blockStart_[b + 1]};
    }

    // The cell lists in one flat array of blocks for the queries, remade
    // after any filing: cell c holds blocks_[blockStart_[c], blockStart_[c + 1]).
    void pack() {
        if (isPacked_) return;
        isPacked_ = true;
        blockStart_.assign(cells_.size() + 1, 0);
        for (std::size_t c = 0; c < cells_.size(); ++c)
            blockStart_[c + 1] =
                blockStart_[c] + static_cast<std::uint32_t>((cells_[c].size() + kLanes - 1) / kLanes);
        blocks_.assign(blockStart_.back(), Block{});
        for (std::size_t c = 0; c < cells_.size(); ++c)
            for (std::size_t i = 0; i < cells_[c].size(); ++i) {
                Block& block = blocks_[blockStart_[c] + i / kLanes];
                const int k = static_cast<int>(i % kLanes), id = cells_[c][i];
                block.setBox(k, entry(id).box);
                block.payload[k] = entry(id).payload;
                block.id[k] = id;
            }
    }
    // A new box filed in the same cells: the packed copies follow.
    void repackBox(int id) {
        const Entry& e = entry(id);
        for (int row = e.rect.row0; row <= e.rect.row1; ++row)
            for (Block& block : rowSpan(row, e.rect.col0, e.rect.col1))
                for (int k = 0; k < kLanes; ++k)
                    if (block.id[k] == id) block.setBox(k, e.box);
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
        const auto span = [](float lo, float hi, float size) {
            const float cells = (hi - lo) / size;
            return cells < kMaxCellsPerEntry ? static_cast<long>(cells) + 2
                                             : kMaxCellsPerEntry + 2L;
        };
        return span(box.lo.x, box.hi.x, kCellW) * span(box.lo.y, box.hi.y, kCellH);
    }

    void file(int id, bool mayGrow = true) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        e.big =
            cellsOf(e.box) > kMaxCellsPerEntry || !(fits(e.box) || (mayGrow && grow(e.box, id)));
        if (e.big) {
            big_.push_back(id);
            return;
        }
        isPacked_ = false;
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
        isPacked_ = false;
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
        const float slack = 32;
        const Aabb want = (frame_.empty() ? box : Aabb::Union(frame_.area(), box)).expanded(slack);
        const auto across = [](float lo, float hi, float size) {
            return std::ceil((hi - lo) / size);
        };
        const float cols = across(want.lo.x, want.hi.x, kCellW);
        const float rows = across(want.lo.y, want.hi.y, kCellH);
        if (!(cols <= kMaxCellsPerAxis && rows <= kMaxCellsPerAxis)) return false;

        frame_ = {want.lo, kCellW, kCellH, static_cast<int>(cols), static_cast<int>(rows)};
        cells_.assign(static_cast<std::size_t>(frame_.cellCount()), {});
        isPacked_ = false;
        big_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live && static_cast<int>(i) != filing) file(static_cast<int>(i), false);
        return true;
    }

    GridFrame frame_;
    std::vector<std::vector<int>> cells_;
    std::vector<std::uint32_t> blockStart_;
    std::vector<Block> blocks_;
    bool isPacked_ = false;
    std::vector<int> big_;
    std::vector<Entry> entries_;
    // The stamp of the last query that saw each entry.
    std::vector<std::uint32_t> stamps_;
    std::vector<int> free_;
    std::uint32_t stamp_ = 0;
};

} // namespace tavi::geom
