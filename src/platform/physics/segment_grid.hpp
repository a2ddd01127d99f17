#pragma once
// A fixed set of segments with a uniform grid over them, so that a short cast
// against a tile-map outline of thousands of segments only tests the few
// segments in the cells it passes. Sets of a handful of segments get a single
// cell, which costs no more than a plain loop.

#include "platform/physics/geometry.hpp"
#include "platform/physics/grid_frame.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavi::geom {

class SegmentGrid {
public:
    struct Hit {
        float t;
        std::uint32_t segment;
    };

    void assign(std::span<const Segment> segments);

    bool empty() const { return segments_.empty(); }
    const std::vector<Segment>& segments() const { return segments_; }
    // The box around every end point; meaningless while empty.
    const Aabb& bounds() const { return bounds_; }
    // One cell holds every segment in order: the answers are those of a
    // SegmentRun over segments().
    bool singleCell() const { return frame_.cols == 1 && frame_.rows == 1; }

    // The nearest segment the cast p + t * d (t in [0, 1]) touches.
    std::optional<Hit> firstHit(Vec2 p, Vec2 d) const;
    // How many segments a ray from p toward +x crosses (the even-odd count).
    int crossingsRightward(Vec2 p) const;
    // Whether a segment comes within radius of centre.
    bool anyWithin(Vec2 centre, float radius) const;

private:
    std::span<const std::uint32_t> cell(int row, int col) const;

    std::vector<Segment> segments_;
    Aabb bounds_;
    GridFrame frame_;
    // Cell c holds items_[start_[c] .. start_[c + 1]).
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> items_;
};

// A handful of segments tested one by one, as a grid of a single cell tests
// them, over segments kept elsewhere.
class SegmentRun {
public:
    SegmentRun(std::span<const Segment> segments, const Aabb& bounds)
        : segments_(segments), bounds_(bounds) {}

    std::span<const Segment> segments() const { return segments_; }

    std::optional<SegmentGrid::Hit> firstHit(Vec2 p, Vec2 d) const {
        std::optional<SegmentGrid::Hit> best;
        for (std::uint32_t i = 0; i < segments_.size(); ++i)
            if (auto t = castSegment(p, d, segments_[i]); t && (!best || *t < best->t))
                best = SegmentGrid::Hit{*t, i};
        return best;
    }
    int crossingsRightward(Vec2 p) const {
        if (p.y < bounds_.lo.y || p.y > bounds_.hi.y || p.x > bounds_.hi.x) return 0;
        int count = 0;
        for (const Segment& s : segments_)
            count += crossesRightward(p, s);
        return count;
    }
    bool anyWithin(Vec2 centre, float radius) const {
        const float reach = radius + kContactEpsilon;
        if (!Aabb{centre, centre}.expanded(reach).overlaps(bounds_)) return false;
        const float reachSq = reach * reach;
        for (const Segment& s : segments_)
            if (sqrDistanceToSegment(centre, s) <= reachSq) return true;
        return false;
    }

private:
    std::span<const Segment> segments_;
    const Aabb& bounds_;
};

} // namespace tavi::geom
