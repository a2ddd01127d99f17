#pragma once
// The queries of the current scene (Scene::current()); with no current scene
// every query finds nothing. See PhysicsWorld for what each one reports.

#include "platform/physics/physics_world.hpp"

#include <vector>

namespace tavi::Physics2D {

std::vector<Collider2D*> overlapPointAll(Vec2 point, int layerMask = kAllLayers);
std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                     int layerMask = kAllLayers);
RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, int layerMask = kAllLayers);

} // namespace tavi::Physics2D
