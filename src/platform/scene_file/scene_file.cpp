/*
 * Builds a scene from JSON text, finds the numbered scene files and writes a loaded scene as text.
 * loadText parses, lets Loader create objects and fill their components, resolves the queued
 * references and then validates; this order matters because a reference may name an object that
 * comes later in the file. Loader walks the tree recursively and keeps the LoadContext on the
 * current object, so errors carry its path. A prefab is read by a second Loader with its own
 * context but the same scene and the same list of open prefabs, after which the instance's changes
 * are applied on top.
 */
#include "platform/scene_file/scene_file.hpp"

#include "platform/asset_paths.hpp"
#include "platform/engine.hpp"
#include "platform/physics/layers.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/scene_file/scene_check.hpp"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace tavi::SceneFiles {
namespace {

// Counts prefabs open at the same time, not those in a scene: with eight open, including a ninth
// is refused.
constexpr std::size_t kMaxPrefabDepth = 8;
// Far beyond any real scene; deeper files would only exhaust the stack of
// whatever walks the objects or the values.
constexpr int kMaxObjectDepth = 256;
constexpr int kMaxValueDepth = 1024;

std::string readFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, without translating line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneLoadError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json parse(std::string_view text, const std::string& fileName) {
    // Called by the parser while it reads, so nesting that is too deep stops the parse before the
    // whole tree is built. Returning true keeps the value.
    const auto bounded = [&fileName](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxValueDepth)
            throw SceneLoadError(fileName + ": values nested deeper than " +
                                 std::to_string(kMaxValueDepth) + " levels");
        return true;
    };
    try {
        // The last two arguments make the parser throw on bad input and accept comments in the
        // file. The SceneLoadError from the callback isn't a parse_error, so it leaves through
        // here unchanged.
        return Json::parse(text, bounded, true, true);
    } catch (const Json::parse_error& e) {
        throw SceneLoadError(fileName + ": not valid JSON: " + e.what());
    }
}

// Counts the object itself, so a root has depth 1.
int depthOf(const SceneObject& o) {
    int depth = 1;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Creates objects and fills them from JSON. It owns nothing: scene, context and prefab list are
// references that must outlive it.
class Loader {
public:
    // prefabs: the prefabs being included, outermost first.
    Loader(Scene& scene, LoadContext& ctx, std::vector<std::string>& prefabs)
        : scene_(scene), ctx_(ctx), prefabs_(prefabs) {}

    void objects(const Json& list, SceneObject* parent) {
        if (!list.is_array()) fail("expected a list of objects, got " + describe(list));
        for (const Json& entry : list) object(entry, parent);
    }

private:
    [[noreturn]] void fail(const std::string& what) { ctx_.fail(what); }

    void object(const Json& j, SceneObject* parent) {
        if (!j.is_object()) fail("expected an object, got " + describe(j));
        // A parent at depth 256 can't take children, so 256 is the deepest level an object can
        // have. The test also covers prefabs, whose objects hang below the including object.
        if (parent && depthOf(*parent) >= kMaxObjectDepth)
            fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        if (j.contains("prefab")) {
            prefab(j, parent);
            return;
        }
        static const std::set<std::string> keys{"name", "tag", "layer", "active", "position", "rotation",
                                                "scale", "components", "children"};
        // The key is tested first because reading a missing key from a const Json with [] is not
        // allowed.
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        if (name.empty()) fail("an object needs a \"name\"");
        SceneObject& o = scene_.createObject(name, parent);
        // The object has to exist before the context can take its path. Unknown keys are checked
        // after this, so the message names the object.
        enter(o);
        checkKeys(j, keys);
        header(o, j);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) fail("\"components\" must be a list, got " + describe(list));
            for (const Json& c : list) component(o, c);
        }
        // Children come after the components of their parent, and leave then sets the context back
        // to the parent.
        if (j.contains("children")) objects(j["children"], &o);
        leave(o);
    }

    // Name, tag, layer, active flag and transform, as objects and overrides share them.
    void header(SceneObject& o, const Json& j) {
        ctx_.field.clear();
        if (j.contains("name")) o.setName(text(j, "name"));
        if (j.contains("tag")) o.setTag(text(j, "tag"));
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // Accepts a number or a layer name. Other JSON types become -1 and fail the 0..31
            // check below together with numbers outside that range.
            const int layer = l.is_number_integer() ? l.get<int>() : l.is_string() ? Layers::nameToLayer(l.get<std::string>()) : -1;
            if (layer < 0 || layer > 31) field("layer", "unknown layer " + l.dump());
            o.setLayer(layer);
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) field("active", "expected true or false, got " + describe(j["active"]));
            o.setActive(j["active"].get<bool>());
        }
        // The default z differs by key: position [2, 3] becomes (2, 3, 0) while scale [2, 3]
        // becomes (2, 3, 1), since a z of 0 would flatten the object. A rotation of 90 becomes (0,
        // 0, 90), and a scale of 2 becomes (2, 2, 2).
        if (j.contains("position")) o.setLocalPosition(vec3(j, "position", 0));
        if (j.contains("rotation")) o.setLocalEulerAngles(vec3(j, "rotation", 0, true));
        if (j.contains("scale")) o.setLocalScale(vec3(j, "scale", 1, false, true));
    }

    std::string text(const Json& j, const char* key) {
        if (!j[key].is_string()) field(key, "expected a text, got " + describe(j[key]));
        return j[key].get<std::string>();
    }

    // [x, y] or [x, y, z]; a rotation may be one number (about z), a scale one number (all axes).
    Vec3 vec3(const Json& j, const char* key, float defaultZ, bool numberIsZ = false, bool numberIsAll = false) {
        const Json& v = j[key];
        // A single number where neither flag is set, as for a position, falls through to the
        // codec, which refuses it.
        if (v.is_number()) {
            const float n = v.get<float>();
            if (numberIsZ) return {0, 0, n};
            if (numberIsAll) return {n, n, n};
        }
        Vec3 out;
        try {
            FieldCodec<Vec3>::read(v, out, ctx_);
        } catch (const FieldError& e) {
            field(key, e.what());
        }
        // The codec has already put 0 into a missing z; this replaces it with the default for the
        // key.
        if (v.is_array() && v.size() == 2) out.z = defaultZ;
        return out;
    }

    // Fails at a named key. The name can stay in the context because fail always throws.
    [[noreturn]] void field(const std::string& name, const std::string& what) {
        ctx_.field = name;
        fail(what);
    }

    // Refuses misspelt keys, which would otherwise be ignored without notice.
    void checkKeys(const Json& j, const std::set<std::string>& allowed) {
        for (const auto& [key, value] : j.items())
            if (!allowed.count(key)) fail("unknown key \"" + key + "\"");
    }

    void component(SceneObject& o, const Json& j) {
        ctx_.field.clear();
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            fail("a component needs a \"type\", got " + describe(j));
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = ComponentTypes::find(typeName);
        if (!type) fail("unknown component type \"" + typeName + "\"");
        // The component is added before its fields are read, because the readers write straight
        // into it and queued references keep the addresses of its fields.
        Component& c = type->add(o);
        fields(*type, c, j, true);
    }

    // Reads values into a component through the field table of its type. With skipType, "type" is
    // passed over because it sits beside the fields; under "set" the type is the outer key
    // instead. Fields are visited in sorted key order, as nlohmann::json stores objects, so a
    // reader can't rely on the order in the file.
    void fields(const ComponentType& type, Component& c, const Json& j, bool skipType) {
        for (const auto& [key, value] : j.items()) {
            if (skipType && key == "type") continue;
            ctx_.field = type.name + "." + key;
            if (key == "enabled") {
                // Every component has its enable flag.
                if (!value.is_boolean()) fail("expected true or false, got " + describe(value));
                c.setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = type.field(key);
            if (!f) fail("unknown field");
            try {
                // A reader may have added a list index to the field name before it threw, and fail
                // then reports that longer name.
                f->read(c, value, ctx_);
            } catch (const FieldError& e) {
                fail(e.what());
            }
        }
        ctx_.field.clear();
    }

    void prefab(const Json& j, SceneObject* parent) {
        static const std::set<std::string> keys{"prefab", "name", "tag", "layer", "active", "position",
                                                "rotation", "scale", "set", "children", "add", "addComponents"};
        checkKeys(j, keys);
        const std::string name = text(j, "prefab");
        const auto again = std::find(prefabs_.begin(), prefabs_.end(), name);
        if (again != prefabs_.end()) {
            // The chain starts at the earlier use of the name, leaving out prefabs outside the
            // loop. With "A" and "B" open, including "A" again reports "A" -> "B" -> "A".
            std::string cycle;
            for (auto it = again; it != prefabs_.end(); ++it) cycle += "\"" + *it + "\" -> ";
            field("prefab", "prefabs include each other in a cycle: " + cycle + "\"" + name + "\"");
        }
        if (prefabs_.size() >= kMaxPrefabDepth) fail("prefabs include each other too deep (at \"" + name + "\")");
        const auto file = AssetPaths::find("prefabs/" + name + ".json");
        if (!file) field("prefab", "no prefab \"" + name + "\"");

        // The prefab's own objects report their own file.
        const std::string outerPath = ctx_.objectPath;
        SceneObject* outerObject = ctx_.object;
        const Json root = parse(readFile(*file), file->string());
        LoadContext inner(file->string());
        // The name is on the list only while its own file is read, so the same prefab may be used
        // many times side by side and only nesting counts as a cycle.
        prefabs_.push_back(name);
        Loader(scene_, inner, prefabs_).object(root, parent);
        prefabs_.pop_back();
        // Done after the whole prefab is read, and before inner goes out of scope. The references
        // wait in the outer context until the including file is complete.
        ctx_.adopt(inner);
        ctx_.objectPath = outerPath;
        ctx_.object = outerObject;

        // The prefab's root was the last object added under this parent, so it is taken from the
        // end. This depends on new objects being appended.
        SceneObject& instance = parent ? parent->child(parent->childCount() - 1) : scene_.root(scene_.rootCount() - 1);
        override(instance, j);
    }

    // Applies an instance's changes to an object made from a prefab.
    void override(SceneObject& o, const Json& j) {
        enter(o);
        header(o, j);
        if (j.contains("set")) {
            const Json& set = j["set"];
            if (!set.is_object()) field("set", "expected {\"Type\": {fields}}, got " + describe(set));
            for (const auto& [typeName, values] : set.items()) {
                const ComponentType* type = ComponentTypes::find(typeName);
                if (!type) field("set", "unknown component type \"" + typeName + "\"");
                Component* target = nullptr;
                // Only the first component that matches the type is changed, even if the object
                // has several.
                for (const auto& c : o.components())
                    if (type->is(*c)) {
                        target = c.get();
                        break;
                    }
                if (!target) field("set", "the object has no " + typeName);
                if (!values.is_object()) field("set." + typeName, "expected {fields}, got " + describe(values));
                fields(*type, *target, values, false);
            }
        }
        if (j.contains("children")) {
            const Json& children = j["children"];
            if (!children.is_object())
                field("children", "a prefab's children are changed by name: {\"Child\": {...}}, got " + describe(children));
            for (const auto& [childPath, change] : children.items()) {
                SceneObject* child = o.find(childPath);
                if (!child) field("children", "the prefab has no child \"" + childPath + "\"");
                static const std::set<std::string> keys{"name", "tag", "layer", "active", "position",
                                                        "rotation", "scale", "set", "children", "add",
                                                        "addComponents"};
                if (!change.is_object()) field("children." + childPath, "expected {...}, got " + describe(change));
                checkKeys(change, keys);
                override(*child, change);
                // A child found further down leaves the context at its own parent, so it is set
                // back to this object before the next change. This also picks up the current path.
                enter(o);
            }
        }
        if (j.contains("addComponents")) {
            const Json& list = j["addComponents"];
            if (!list.is_array()) field("addComponents", "expected a list, got " + describe(list));
            for (const Json& c : list) component(o, c);
        }
        if (j.contains("add")) objects(j["add"], &o);
        leave(o);
    }

    // The path is stored as text, so renaming the object doesn't change it until enter is called
    // again.
    void enter(SceneObject& o) {
        ctx_.object = &o;
        ctx_.objectPath = o.path();
        ctx_.field.clear();
    }
    // Goes back to the parent, so that errors in the rest of the parent's entry name the parent. A
    // root has no parent, and the context stays on it.
    void leave(SceneObject& o) {
        if (o.parent()) enter(*o.parent());
    }

    Scene& scene_;
    LoadContext& ctx_;
    std::vector<std::string>& prefabs_;
};

// Visits every component before it throws, so one load error lists all problems instead of the
// first alone. It needs resolved references, because a component's check may follow them.
void validate(const Scene& scene, const std::string& fileName) {
    SceneCheck check(fileName);
    scene.forEachObject([&](const SceneObject& o) {
        for (const auto& c : o.components()) {
            const ComponentType* type = ComponentTypes::of(*c);
            check.at(o.path(), type ? type->name : "(unregistered component)");
            c->validate(check);
        }
    });
    if (!check.passed()) throw SceneLoadError(check.report());
}

} // namespace

// Parse errors and unknown top-level keys are reported before the scene is touched. Later on
// objects are created as they are read, so a throw leaves those made so far in the scene.
void loadText(std::string_view json, const std::string& fileName, Scene& scene) {
    const Json root = parse(json, fileName);
    LoadContext ctx(fileName);
    if (!root.is_object() || !root.contains("objects")) ctx.fail("expected {\"objects\": [...]}");
    for (const auto& [key, value] : root.items())
        if (key != "objects") ctx.fail("unknown key \"" + key + "\"");
    std::vector<std::string> prefabs;
    Loader(scene, ctx, prefabs).objects(root["objects"], nullptr);
    ctx.resolveAll();
    validate(scene, fileName);
}

void load(const std::filesystem::path& file, Scene& scene) { loadText(readFile(file), file.string(), scene); }

// Finds files named number, dash, name in the scenes folder of each asset root and maps the number
// to the path. If two roots have the same number, the later root wins.
std::map<int, std::filesystem::path> sceneFiles() {
    std::map<int, std::filesystem::path> files;
    for (const auto& root : AssetPaths::roots()) {
        // With an error code a root without a scenes folder gives an empty loop instead of an
        // exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(root / "scenes", ec)) {
            const std::string stem = entry.path().stem().string();
            const auto dash = stem.find('-');
            if (entry.path().extension() != ".json" || dash == 0 || dash == std::string::npos) continue;
            // The first character that isn't a digit must be the first dash: "12-boss-2" gives 12,
            // while "3a-cave" is skipped.
            if (stem.find_first_not_of("0123456789") != dash) continue;
            files[std::stoi(stem.substr(0, dash))] = entry.path();
        }
    }
    return files;
}

void registerAll(Engine& engine) {
    // The path is copied into the callback, since the map ends with this loop. The file is read
    // when the callback runs, not at registration.
    for (const auto& [index, file] : sceneFiles())
        engine.registerScene(index, [file = file](Scene& s) { load(file, s); });
}

namespace {
// Writes an object and then its children, two spaces further in per level. Values equal to their
// default are left out, except the position. A component whose type isn't registered gets a line
// but no fields, because the field table comes from the type.
void dumpObject(const SceneObject& o, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + o.name();
    if (!o.activeSelf()) out += " (inactive)";
    if (o.tag() != "Untagged") out += " tag=" + o.tag();
    if (o.layer() != 0) out += " layer=" + std::to_string(o.layer());
    out += " position=" + FieldCodec<Vec3>::write(o.localPosition());
    if (!(o.localEulerAngles() == Vec3{})) out += " rotation=" + FieldCodec<Vec3>::write(o.localEulerAngles());
    if (!(o.localScale() == Vec3{1, 1, 1})) out += " scale=" + FieldCodec<Vec3>::write(o.localScale());
    out += "\n";
    for (const auto& c : o.components()) {
        const ComponentType* type = ComponentTypes::of(*c);
        out += indent + "  + " + (type ? type->name : std::string("(unregistered component)")) +
               (c->enabled() ? "" : " (disabled)") + "\n";
        if (type)
            for (const FieldInfo* f : type->allFields()) out += indent + "      " + f->name + " = " + f->write(*c) + "\n";
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) dumpObject(o.child(i), depth + 1, out);
}
} // namespace

std::string dump(const Scene& scene) {
    std::string out;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) dumpObject(scene.root(i), 0, out);
    return out;
}

} // namespace tavi::SceneFiles
