/*
 * Casts a ray of zero length at the pointer's world point and returns the object of each hit, in
 * the order reported.
 */
#include "interaction/pointer_hits.hpp"

#include "platform/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"

namespace tavi::PointerHits {

std::vector<SceneObject*> underPointer() {
    std::vector<SceneObject*> out;
    for (const RaycastHit2D& hit : Physics2D::raycastAll(Input::pointerWorldPoint().xy(), {0, 0}, 0))
        out.push_back(&hit.collider->object());
    return out;
}

} // namespace tavi::PointerHits
