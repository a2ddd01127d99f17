/*
 * Parses where a script points and later resolves it to a screen pixel. ScriptTarget::read only
 * records the words; screenPoint looks the object up and projects it on each call, so one target
 * follows an object that moves between calls. UI objects go through the canvas, other objects and
 * world points through the main camera. Failures go through ScriptArgs::fail, and the code after
 * such a call relies on it not returning.
 */
#include "script_target.hpp"

#include "platform/camera.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tavi::app {
namespace {

// Takes a word only if it is unquoted and starts with '+'; otherwise the offset is zero and the
// word stays for the caller, such as a duration after the target.
Vec2 readOffset(ScriptArgs& args) {
    if (args.done() || args.peek().quoted || !args.peek().text.starts_with('+')) return {};
    const std::string text = args.word("an offset").text;
    const auto comma = text.find(',');
    // For "+12,-3" the comma is at index 3, so x is the two characters after the plus, "12", and y
    // is the rest, "-3". Without a comma both stay empty and the check below fails.
    const auto dx =
        comma == std::string::npos ? std::nullopt : parseScriptNumber(text.substr(1, comma - 1));
    const auto dy =
        comma == std::string::npos ? std::nullopt : parseScriptNumber(text.substr(comma + 1));
    if (!dx || !dy) ScriptArgs::fail("expected an offset +DX,DY, got '" + text + "'");
    return {static_cast<float>(*dx), static_cast<float>(*dy)};
}

Vec2 readPoint(ScriptArgs& args, const char* what) {
    const double x = args.number(std::string(what) + " x");
    const double y = args.number(std::string(what) + " y");
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vec2 throughCamera(Vec2 world, const std::string& what) {
    const Camera* camera = Camera::main();
    if (!camera) ScriptArgs::fail("no live camera to aim at " + what + " through");
    return camera->worldToScreenPoint(Vec3{world});
}

// Where a tap hits a world object: the middle of what takes the tap when it
// has a shape, so scripts need no offsets to reach it.
Vec2 aimPoint(const SceneObject& o) {
    for (const Collider2D* collider : o.getComponents<Collider2D>())
        if (collider->enabled()) return collider->bounds().center.xy();
    return o.position().xy();
}

} // namespace

ScriptTarget ScriptTarget::read(ScriptArgs& args) {
    ScriptTarget t;
    if (args.accept("world")) {
        t.kind = Kind::World;
        t.point = readPoint(args, "world");
    } else if (args.accept("screen")) {
        t.kind = Kind::Screen;
        t.point = readPoint(args, "screen");
    } else {
        // The kind stays at its default, Object; the name is not looked up until the target is
        // used, so the object need not exist yet.
        t.name = args.text("a target (an object, world X Y or screen PX PY)");
    }
    t.offset = readOffset(args);
    return t;
}

SceneObject* findScriptObject(const Scene& scene, std::string_view name) {
    // The leading slash is stripped and the rest is left to scene.find alone, without the search
    // below; a lone "/" names nothing.
    if (name.starts_with('/')) return name.size() > 1 ? scene.find(name.substr(1)) : nullptr;
    if (name.empty()) return nullptr;
    if (SceneObject* found = scene.find(name)) return found;
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return nullptr;
    // A path from any object, as deep UI is easier named from near its end.
    SceneObject* found = nullptr;
    // The walk goes on after a hit, so the !found test is what keeps the first one. For
    // "Panel/Button", a Panel that has no Button leaves found null and the next Panel is tried.
    scene.forEachObject([&](SceneObject& o) {
        if (!found && o.name() == name.substr(0, slash)) found = o.find(name.substr(slash + 1));
    });
    return found;
}

std::string noSuchObject(const Scene& scene, std::string_view name) {
    return "no object '" + std::string(name) + "' in scene " + std::to_string(scene.buildIndex());
}

Vec2 ScriptTarget::screenPoint(const Scene& scene) const {
    switch (kind) {
    case Kind::Screen:
        return point + offset;
    case Kind::World:
        return throughCamera(point + offset, describe());
    case Kind::Object:
        break;
    }
    const SceneObject* found = findScriptObject(scene, name);
    if (!found) ScriptArgs::fail(noSuchObject(scene, name));
    const SceneObject& o = *found;
    // A Canvas found through getComponentInParent marks the object as UI, whose position is in
    // canvas units and must not go through the camera.
    if (!o.getComponentInParent<Canvas>()) return throughCamera(aimPoint(o) + offset, describe());
    Vec2 canvasPoint = o.position().xy();
    if (const auto* rt = o.getComponent<RectTransform>()) {
        // The mean of the corners is the rect's centre wherever its pivot lies: (0,0), (0,10),
        // (20,10) and (20,0) sum to (40,20), giving (10,5). Without a RectTransform the object's
        // position serves.
        const auto corners = rt->worldCorners();
        canvasPoint = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    return Canvas::canvasToScreen(canvasPoint + offset);
}

std::string ScriptTarget::describe() const {
    std::string out =
        kind == Kind::World
            ? "world " + formatScriptNumber(point.x) + " " + formatScriptNumber(point.y)
        : kind == Kind::Screen
            ? "screen " + formatScriptNumber(point.x) + " " + formatScriptNumber(point.y)
            : "'" + name + "'";
    // The plus is written whatever the sign of x, because readOffset requires it: (-2, 1) prints
    // as "+-2,1".
    if (!(offset == Vec2{}))
        out += " +" + formatScriptNumber(offset.x) + "," + formatScriptNumber(offset.y);
    return out;
}

} // namespace tavi::app
