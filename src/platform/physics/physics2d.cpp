/*
 * A front to PhysicsWorld that keeps no state: each call looks up the current scene afresh and
 * passes its arguments on unchanged, so a change of scene takes effect at the next query. Without
 * a scene the result is the same empty vector or default hit that a query with no match returns.
 */
#include "platform/physics/physics2d.hpp"

#include "platform/scene.hpp"

namespace tavi::Physics2D {

std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask) {
    Scene* scene = Scene::current();
    return scene ? scene->physics().overlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    Scene* scene = Scene::current();
    return scene ? scene->physics().raycastAll(origin, direction, distance, layerMask)
                 : std::vector<RaycastHit2D>{};
}

RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    Scene* scene = Scene::current();
    return scene ? scene->physics().raycast(origin, direction, distance, layerMask)
                 : RaycastHit2D{};
}

std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, int layerMask) {
    Scene* scene = Scene::current();
    return scene ? scene->physics().overlapCircleAll(centre, radius, layerMask)
                 : std::vector<Collider2D*>{};
}

} // namespace tavi::Physics2D
