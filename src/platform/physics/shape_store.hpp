#pragma once
// Every registered collider's world shape in two flat arrays, so that a query
// reads its candidates' boxes and segments from one place instead of chasing
// each collider: a record per shape, and the segments of every small shape
// one after another. A shape with its own multi-cell segment grid (a tile-map
// outline) is asked directly; the store holds where it is.
//
// A record is rewritten whenever its collider's shape is rebuilt; a shape
// keeping its segment count (a moved box) is patched in place, one that grows
// moves to the end, and the array is compacted once most of it is left over.

#include "platform/physics/collider_shape.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavi::geom {

class ShapeStore {
public:
    using Slot = std::uint32_t;

    Slot add(const ColliderShape& shape);
    // Copies shape again; shape must stay where it is while it is stored.
    void write(Slot slot, const ColliderShape& shape);
    void remove(Slot slot);

    // The shape's own tests, as ColliderShape answers them.
    bool contains(Slot slot, Vec2 p) const;
    bool cast(Slot slot, Vec2 p, Vec2 d, ShapeHit& hit) const;
    bool overlapsDisc(Slot slot, Vec2 centre, float radius) const;

    // Segments kept, in use or left over: at most twice those in use, or
    // kCompactFloor more.
    std::size_t segmentsKept() const { return segments_.size(); }
    static constexpr std::size_t kCompactFloor = 256;

private:
    // 32 bytes, so that a record never straddles two cache lines: a query
    // reads one per candidate, at random.
    struct alignas(32) Record {
        // The bounds; a disc, which needs no bounds, keeps its centre in
        // lo and its radius in hi.x instead.
        Aabb box;
        // segments_[first, first + count) in use, room for capacity.
        std::uint32_t first = 0, count = 0, capacity = 0;
        ShapeKind kind = ShapeKind::Empty;
        // Asked through gridded_[slot]: too many segments for one run.
        bool gridded = false;

        Vec2 centre() const { return box.lo; }
        float radius() const { return box.hi.x; }
    };
    static_assert(sizeof(Record) == 32);

    template <class F> decltype(auto) withTests(Slot slot, F&& f) const {
        const Record& r = records_[slot];
        if (r.gridded) {
            const ColliderShape& s = *gridded_[slot];
            return f(ShapeTests<SegmentGrid>{s.kind(), s.centre(), s.radius(), s.bounds(),
                                             s.edges()});
        }
        const SegmentRun run({segments_.data() + r.first, r.count}, r.box);
        return f(ShapeTests<SegmentRun>{r.kind, r.centre(), r.radius(), r.box, run});
    }
    // Packs the segments in use together once most kept ones are left over.
    void compactIfWasteful();

    std::vector<Record> records_;
    std::vector<Segment> segments_;
    std::vector<const ColliderShape*> gridded_;
    std::vector<Slot> free_;
    std::size_t leftOver_ = 0;
};

inline bool ShapeStore::contains(Slot slot, Vec2 p) const {
    return withTests(slot, [&](const auto& tests) { return tests.contains(p); });
}

inline bool ShapeStore::cast(Slot slot, Vec2 p, Vec2 d, ShapeHit& hit) const {
    return withTests(slot, [&](const auto& tests) { return tests.cast(p, d, hit); });
}

inline bool ShapeStore::overlapsDisc(Slot slot, Vec2 centre, float radius) const {
    return withTests(slot, [&](const auto& tests) { return tests.overlapsDisc(centre, radius); });
}

} // namespace tavi::geom
