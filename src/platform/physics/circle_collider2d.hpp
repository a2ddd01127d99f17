#pragma once
// A solid disc around the offset. Its world radius is radius times the larger
// of the object's x and y scale, so a squashed object keeps a round collider.

#include "platform/physics/collider2d.hpp"

namespace tavi {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void buildShape(const Affine& localToWorld, geom::ColliderShape& shape) const override;
};

} // namespace tavi
