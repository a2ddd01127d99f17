#pragma once
// A solid rectangle centred on the offset; rotation, scale and any parent
// transform turn it into a parallelogram in the world.

#include "platform/physics/collider2d.hpp"

namespace tavi {

class BoxCollider2D : public Collider2D {
public:
    // Local width and height.
    Vec2 size{1, 1};

    // Width and height as seen in the world: size times the object's scale.
    Vec2 worldSize() const;

protected:
    void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const override;
};

} // namespace tavi
