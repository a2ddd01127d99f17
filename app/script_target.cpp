#include "script_target.hpp"

#include "platform/camera.hpp"
#include "platform/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <sstream>

namespace tavi::app {
namespace {

Vec2 readOffset(ScriptArgs& args) {
    if (args.done() || args.peek().quoted || !args.peek().text.starts_with('+')) return {};
    const std::string text = args.word("an offset").text;
    const auto comma = text.find(',');
    const auto dx = comma == std::string::npos ? std::nullopt : parseScriptNumber(text.substr(1, comma - 1));
    const auto dy = comma == std::string::npos ? std::nullopt : parseScriptNumber(text.substr(comma + 1));
    if (!dx || !dy) ScriptArgs::fail("expected an offset +DX,DY, got '" + text + "'");
    return {static_cast<float>(*dx), static_cast<float>(*dy)};
}

Vec2 readPoint(ScriptArgs& args, const char* what) {
    const double x = args.number(std::string(what) + " x");
    const double y = args.number(std::string(what) + " y");
    return {static_cast<float>(x), static_cast<float>(y)};
}

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

Vec2 throughCamera(Vec2 world, const std::string& what) {
    const Camera* camera = Camera::main();
    if (!camera) ScriptArgs::fail("no live camera to aim at " + what + " through");
    return camera->worldToScreenPoint(Vec3{world});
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
        t.name = args.text("a target (an object, world X Y or screen PX PY)");
    }
    t.offset = readOffset(args);
    return t;
}

SceneObject& findScriptObject(const Scene& scene, const std::string& name) {
    const std::string_view path = std::string_view(name).starts_with('/') ? std::string_view(name).substr(1) : name;
    SceneObject* found = path.empty() ? nullptr : scene.find(path);
    if (!found) ScriptArgs::fail("no object '" + name + "' in scene " + std::to_string(scene.buildIndex()));
    return *found;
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
    const SceneObject& o = findScriptObject(scene, name);
    if (!o.getComponentInParent<Canvas>()) return throughCamera(o.position().xy() + offset, "'" + name + "'");
    Vec2 canvasPoint = o.position().xy();
    if (const auto* rt = o.getComponent<RectTransform>()) {
        const auto corners = rt->worldCorners();
        canvasPoint = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    return Canvas::canvasToScreen(canvasPoint + offset);
}

std::string ScriptTarget::describe() const {
    std::string out = kind == Kind::World    ? "world " + number(point.x) + " " + number(point.y)
                      : kind == Kind::Screen ? "screen " + number(point.x) + " " + number(point.y)
                                             : "'" + name + "'";
    if (!(offset == Vec2{})) out += " +" + number(offset.x) + "," + number(offset.y);
    return out;
}

} // namespace tavi::app
