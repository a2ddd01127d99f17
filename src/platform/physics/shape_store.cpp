/*
 * Keeps the segments of small shapes in one shared array and tracks how much of it lies unused.
 * Adding and rewriting both go through write, which reuses a record's run when the new segments
 * fit and otherwise opens one at the end; write and remove then pack the array if too much is left
 * over.
 */
#include "platform/physics/shape_store.hpp"

#include <algorithm>

namespace tavi::geom {

ShapeStore::Slot ShapeStore::add(const ColliderShape& shape) {
    Slot slot;
    if (free_.empty()) {
        slot = static_cast<Slot>(records_.size());
        records_.emplace_back();
        gridded_.push_back(nullptr);
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    write(slot, shape);
    return slot;
}

void ShapeStore::write(Slot slot, const ColliderShape& shape) {
    Record& r = records_[slot];
    r.kind = shape.kind();
    r.box = r.kind == ShapeKind::Disc
                ? Aabb{shape.centre(), {shape.radius(), 0}}
                : shape.bounds();
    const SegmentGrid& edges = shape.edges();
    r.gridded = !edges.empty() && !edges.singleCell();
    gridded_[slot] = r.gridded ? &shape : nullptr;

    const std::span<const Segment> segments =
        r.gridded ? std::span<const Segment>{} : std::span<const Segment>(edges.segments());
    const auto n = static_cast<std::uint32_t>(segments.size());
    // leftOver_ counts every kept segment no record uses.
    if (n > r.capacity) {
        r.first = static_cast<std::uint32_t>(segments_.size());
        r.capacity = n;
        segments_.resize(segments_.size() + n);
        leftOver_ += n;
    }
    // A record growing from 4 segments to 6 adds 6, then 4, and takes off 6: the 4 abandoned ones
    // remain. Shrinking from 6 to 4 adds 2.
    leftOver_ += r.count;
    leftOver_ -= n;
    r.count = n;
    std::copy(segments.begin(), segments.end(), segments_.begin() + r.first);
    compactIfWasteful();
}

void ShapeStore::remove(Slot slot) {
    Record& r = records_[slot];
    // Capacity beyond count is in leftOver_ already.
    leftOver_ += r.count;
    r = Record{};
    gridded_[slot] = nullptr;
    free_.push_back(slot);
    compactIfWasteful();
}

void ShapeStore::compactIfWasteful() {
    // With 600 kept, 300 left over stay as they are and 301 trigger packing.
    if (leftOver_ <= kCompactFloor || 2 * leftOver_ <= segments_.size()) return;
    std::vector<Segment> kept;
    kept.reserve(segments_.size() - leftOver_);
    for (Record& r : records_) {
        const auto from = segments_.begin() + r.first;
        r.first = static_cast<std::uint32_t>(kept.size());
        r.capacity = r.count;
        kept.insert(kept.end(), from, from + r.count);
    }
    segments_ = std::move(kept);
    leftOver_ = 0;
}

} // namespace tavi::geom
