#pragma once
// What a released tap touches: the objects whose enabled colliders lie under
// the pointer's world point, in ray order (the order the physics reports
// them, the same every run). Tappables and overlays read taps through this
// one query.

#include <vector>

namespace tavi {

class SceneObject;

namespace PointerHits {
std::vector<SceneObject*> underPointer();
} // namespace PointerHits

} // namespace tavi
