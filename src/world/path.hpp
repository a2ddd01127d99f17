#pragma once
// The path queries: which walkable surface a point lies on, whether a walker
// may go straight from one point to another, and a single way point when it
// may not. No grid and no graph: only ray casts against the scene's colliders.
//
//   layer "Ground"         surface outlines, named after their surface
//   tag "Tiles"            barriers; crossed only toward a surface, by a walker
//                          off every surface or inside a barrier
//   tag "SubSurface"       no walk ends inside one
//   tag "InteractiveObject" tappable objects; they block walks
//
// Queries are made at the moment of a tap, never every frame.

#include "platform/class_state.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

#include <optional>
#include <string>

namespace tavi {

class SceneObject;

class Path : public Component {
public:
    static constexpr const char* kTilesTag = "Tiles";
    static constexpr const char* kSubSurfaceTag = "SubSurface";
    static constexpr const char* kInteractiveObjectTag = "InteractiveObject";

    // The "Ground" layer's mask, taken on the first frame of the scene's Path;
    // empty until then, so that no surface is found.
    static inline ClassField<int> layerMask{0};

    // The surface holding (pos.x, pos.y), or none. With print, a failed query
    // writes what its rays crossed to the log.
    static std::optional<std::string> GetSurface(Vec3 pos, bool print = false);
    static bool ClearPath(Vec2 startPosition, Vec2 endPosition, const SceneObject& movingCharacter,
                          bool checkSurface);
    // A way point W such that start → W and W → end are both free of
    // barriers and tappable objects, tried the clockwise side first; none
    // when the end lies on no surface, near a barrier or forbidden region,
    // or no single way point will do.
    static std::optional<Vec2> PathFind(Vec2 startPosition, Vec2 endPosition);

protected:
    void start() override;
};

} // namespace tavi
