#pragma once
// The outline of a tile map's drawn cells: the border of the union of the
// diamonds of every cell whose drawing data has a sprite. Borders shared by
// two such cells cancel, straight runs merge into single segments, and cells
// that differ only in z count once. It is an outline: a ray reports it where
// it crosses the border, never while it runs inside an island. The map marks
// it for a rebuild whenever a cell gains or loses its sprite; the rebuild
// happens before the next query.

#include "platform/physics/collider2d.hpp"

namespace tavi {

class TilemapCollider2D : public Collider2D {
public:
    bool isOutline() const override { return true; }

protected:
    void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const override;
};

} // namespace tavi
