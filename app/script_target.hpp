#pragma once
// Where a script points: a scene object by name or path, a world point or a
// screen pixel, with an optional offset.

#include "script_args.hpp"

#include "platform/math.hpp"

#include <string>
#include <string_view>

namespace tavi {
class Scene;
class SceneObject;
} // namespace tavi

namespace tavi::app {

struct ScriptTarget {
    enum class Kind { Object, World, Screen };
    Kind kind = Kind::Object;
    std::string name;
    Vec2 point;
    // Added in the target's own units: world units for world points and
    // world objects, canvas pixels (y up) for UI objects, pixels for screen points.
    Vec2 offset;

    bool operator==(const ScriptTarget&) const = default;

    // NAME | world X Y | screen PX PY, then an optional +DX,DY.
    static ScriptTarget read(ScriptArgs& args);

    // The screen pixel it names in the scene now: a UI object's rect centre;
    // a world object's first enabled collider's centre, else its position,
    // through the main camera; a world point through the main camera. Fails naming what is missing.
    Vec2 screenPoint(const Scene& scene) const;
    std::string describe() const;
};

// The object a NAME names: the first by name in hierarchy order; or a path,
// from a root if it starts with '/', else from the first object where it
// leads anywhere; nullptr when there is none.
SceneObject* findScriptObject(const Scene& scene, std::string_view name);
// What a script reports when it is missing.
std::string noSuchObject(const Scene& scene, std::string_view name);

} // namespace tavi::app
