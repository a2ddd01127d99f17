/*
 * Files segments into the cells of a uniform grid and answers casts, crossing counts and disc
 * tests from the cells a query touches. assign must run first, as it builds the frame, the cell
 * offsets and the item list that the queries read together. An item is an index into the stored
 * segments, and a segment may be filed in several cells, so each query has to tolerate meeting it
 * more than once.
 */
#include "platform/physics/segment_grid.hpp"

#include <cmath>

namespace tavi::geom {

namespace {

// Up to this many segments one cell is faster than walking a grid.
constexpr std::size_t kSingleCellLimit = 8;
constexpr int kMaxCellsPerAxis = 256;
// Segments are filed with twice the contact tolerance so that a touch within
// the tolerance of a cell border is found from either side.
constexpr float kFileMargin = 2 * kContactEpsilon;

} // namespace

void SegmentGrid::assign(std::span<const Segment> segments) {
    segments_.assign(segments.begin(), segments.end());
    start_.clear();
    items_.clear();
    frame_ = {};
    if (segments_.empty()) return;

    bounds_ = Aabb::Of(segments_[0].a, segments_[0].b);
    for (const Segment& s : segments_)
        bounds_ = Aabb::Union(bounds_, Aabb::Of(s.a, s.b));

    const Aabb area = bounds_.expanded(kFileMargin);
    const float w = area.hi.x - area.lo.x, h = area.hi.y - area.lo.y;
    const auto n = static_cast<float>(segments_.size());
    int cols = 1, rows = 1;
    if (segments_.size() > kSingleCellLimit) {
        // About one cell per segment, shaped like the set's box.
        cols = std::clamp(static_cast<int>(std::lround(std::sqrt(n * w / h))), 1, kMaxCellsPerAxis);
        // With 100 segments in an area four times as wide as high, cols is sqrt(100 * 4) = 20 and
        // rows 100 / 20 = 5.
        rows = std::clamp(static_cast<int>(std::lround(n / static_cast<float>(cols))), 1,
                          kMaxCellsPerAxis);
    }
    frame_ = {area.lo, w / static_cast<float>(cols), h / static_cast<float>(rows), cols, rows};

    // Two passes: count per cell, then fill.
    std::vector<std::uint32_t> count(static_cast<std::size_t>(frame_.cellCount()) + 1, 0);
    for (const Segment& s : segments_)
        frame_.walk(s.a, s.b, kFileMargin, [&](const GridFrame::Cell& c) {
            ++count[static_cast<std::size_t>(frame_.index(c.row, c.col))];
            return false;
        });
    // Running sum of the counts: 2, 0, 3 give starts 0, 2, 2, 5. The spare last entry holds the
    // total, so cell can read start_[c + 1] for the last cell too.
    start_.assign(count.size(), 0);
    for (std::size_t i = 1; i < count.size(); ++i)
        start_[i] = start_[i - 1] + count[i - 1];
    items_.resize(start_.back());
    // Next free position of each cell. The second walk must visit the same cells as the first, or
    // a cell would spill into its neighbour's range.
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (std::uint32_t i = 0; i < segments_.size(); ++i)
        frame_.walk(segments_[i].a, segments_[i].b, kFileMargin, [&](const GridFrame::Cell& c) {
            items_[fill[static_cast<std::size_t>(frame_.index(c.row, c.col))]++] = i;
            return false;
        });
}

std::span<const std::uint32_t> SegmentGrid::cell(int row, int col) const {
    const auto c = static_cast<std::size_t>(frame_.index(row, col));
    return {items_.data() + start_[c], items_.data() + start_[c + 1]};
}

std::optional<SegmentGrid::Hit> SegmentGrid::firstHit(Vec2 p, Vec2 d) const {
    if (empty()) return std::nullopt;
    std::optional<Hit> best;
    frame_.walk(p, p + d, kContactEpsilon, [&](const GridFrame::Cell& c) {
        for (std::uint32_t i : cell(c.row, c.col))
            if (auto t = castSegment(p, d, segments_[i]); t && (!best || *t < best->t))
                best = Hit{*t, i};
        // A segment reaching beyond this cell may be hit at a t past tExit, and a later cell may
        // hold a nearer one: a hit at 0.6 in a cell left at 0.3 keeps the walk going.
        return best && best->t <= c.tExit;
    });
    return best;
}

int SegmentGrid::crossingsRightward(Vec2 p) const {
    // Above, below or to the right of the box nothing can be crossed.
    if (empty() || p.y < bounds_.lo.y || p.y > bounds_.hi.y || p.x > bounds_.hi.x) return 0;
    const int row = frame_.rowOf(p.y);
    int count = 0;
    for (int col = frame_.colOf(p.x); col < frame_.cols; ++col)
        for (std::uint32_t i : cell(row, col)) {
            const Segment& s = segments_[i];
            // A segment filed in several cells of the row is counted in the
            // cell its crossing lies in only.
            if (crossesRightward(p, s) && frame_.colOf(crossingX(p.y, s)) == col) ++count;
        }
    return count;
}

bool SegmentGrid::anyWithin(Vec2 centre, float radius) const {
    if (empty()) return false;
    const float reach = radius + kContactEpsilon;
    const Aabb box = Aabb{centre, centre}.expanded(reach);
    if (!box.overlaps(bounds_)) return false;
    const float reachSq = reach * reach;
    for (int row = frame_.rowOf(box.lo.y), rowEnd = frame_.rowOf(box.hi.y); row <= rowEnd; ++row)
        for (int col = frame_.colOf(box.lo.x), colEnd = frame_.colOf(box.hi.x); col <= colEnd;
             ++col)
            for (std::uint32_t i : cell(row, col))
                if (sqrDistanceToSegment(centre, segments_[i]) <= reachSq) return true;
    return false;
}

} // namespace tavi::geom
