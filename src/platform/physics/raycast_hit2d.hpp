#pragma once

#include "platform/math.hpp"

namespace tavi {

class Collider2D;

struct RaycastHit2D {
    // nullptr: nothing was hit.
    Collider2D* collider = nullptr;
    Vec2 point;
    // Unit normal facing the ray; the reverse of the ray for a ray that starts
    // inside a solid collider; zero for a ray without length.
    Vec2 normal;
    // From the origin, in world units.
    float distance = 0;
    // distance over the ray's length; 0 for a ray without length.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace tavi
