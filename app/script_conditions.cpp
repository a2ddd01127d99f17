#include "script_conditions.hpp"

#include "script_target.hpp"
#include "script_vocabulary.hpp"

#include "platform/engine.hpp"
#include "platform/render/graphic.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>

namespace tavi::app {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string written(const ScriptWord& w) {
    return w.quoted ? quoted(w.text) : w.text;
}

// The object a condition is about, or what was there instead.
struct Lookup {
    SceneObject* object = nullptr;
    std::string missing;
};

Lookup lookup(Engine& engine, const std::string& name) {
    const Scene* scene = engine.activeScene();
    if (!scene) return {nullptr, "no scene is loaded"};
    if (SceneObject* o = findScriptObject(*scene, name)) return {o, {}};
    return {nullptr, noSuchObject(*scene, name)};
}

// A condition on one object's component; absent object or component is what was found.
template <class C, class Test>
ScriptCondition about(std::string description, std::string name, std::string componentKind,
                      Test test) {
    return {std::move(description), [name, componentKind, test](Engine& engine) {
                const Lookup l = lookup(engine, name);
                if (!l.object) return ScriptFinding{false, l.missing};
                const C* c = l.object->getComponent<C>();
                if (!c) return ScriptFinding{false, "no " + componentKind + " on '" + name + "'"};
                return test(*c);
            }};
}

// What the store holds under a key: kinds are told apart by whether the
// read depends on the fallback.
struct Stored {
    enum class Kind { Absent, Int, Float, Text };
    Kind kind = Kind::Absent;
    double value = 0;
    std::string text;

    static Stored read(const KeyValueStore& store, const std::string& key) {
        if (!store.hasKey(key)) return {};
        if (store.getInt(key, 0) == store.getInt(key, 1))
            return {Kind::Int, double(store.getInt(key)), {}};
        if (store.getFloat(key, 0) == store.getFloat(key, 1))
            return {Kind::Float, store.getFloat(key), {}};
        return {Kind::Text, 0, store.getText(key)};
    }

    std::string describe() const {
        switch (kind) {
        case Kind::Absent:
            return "absent";
        case Kind::Int:
            return formatScriptNumber(value);
        case Kind::Float:
            return formatScriptNumber(value) + " (a float)";
        case Kind::Text:
            break;
        }
        return quoted(text);
    }

    bool equals(const ScriptWord& expected) const {
        const auto n = expected.quoted ? std::nullopt : parseScriptNumber(expected.text);
        if (!n) return kind == Kind::Text && text == expected.text;
        if (kind == Kind::Int) return value == *n;
        return kind == Kind::Float && std::abs(value - *n) <= 1e-4 * std::max(1.0, std::abs(*n));
    }
};

ScriptCondition readKey(ScriptArgs& args) {
    const std::string key = args.text("a key");
    const std::string what = "key " + key;
    const bool present = args.accept("present");
    if (present || args.accept("absent")) {
        const bool wanted = present;
        return {what + (wanted ? " present" : " absent"), [key, wanted](Engine& engine) {
                    const Stored s = Stored::read(engine.store(), key);
                    return ScriptFinding{(s.kind != Stored::Kind::Absent) == wanted, s.describe()};
                }};
    }
    if (!args.accept("==")) ScriptArgs::fail("expected ==, present or absent after the key " + key);
    const ScriptWord value = args.word("a value");
    return {what + " == " + written(value), [key, value](Engine& engine) {
                const Stored s = Stored::read(engine.store(), key);
                return ScriptFinding{s.equals(value), s.describe()};
            }};
}

ScriptCondition readActive(ScriptArgs& args, bool wanted) {
    const std::string name = args.text("an object name");
    return {(wanted ? "active " : "inactive ") + name, [name, wanted](Engine& engine) {
                const Lookup l = lookup(engine, name);
                if (!l.object) return ScriptFinding{false, l.missing};
                const bool active = l.object->activeInHierarchy();
                if (active) return ScriptFinding{wanted, "active"};
                std::string found = "inactive";
                for (const SceneObject* p = l.object; p; p = p->parent())
                    if (!p->activeSelf()) {
                        if (p != l.object) found += " (its parent '" + p->name() + "' is inactive)";
                        break;
                    }
                return ScriptFinding{!wanted, found};
            }};
}

ScriptCondition readPresence(ScriptArgs& args, bool wanted) {
    const std::string name = args.text("an object name");
    return {(wanted ? "exists " : "gone ") + name, [name, wanted](Engine& engine) {
                const Lookup l = lookup(engine, name);
                return ScriptFinding{(l.object != nullptr) == wanted,
                                     l.object ? "'" + l.object->path() + "'" : l.missing};
            }};
}

ScriptCondition readScene(ScriptArgs& args) {
    args.keyword("==");
    const int index = args.count("a build index");
    return {"scene == " + std::to_string(index), [index](Engine& engine) {
                return ScriptFinding{engine.activeSceneIndex() == index,
                                     "scene " + std::to_string(engine.activeSceneIndex())};
            }};
}

ScriptCondition readText(ScriptArgs& args) {
    const std::string name = args.text("an object name");
    args.keyword("==");
    const std::string text = args.text("a text");
    return about<Text>("text " + name + " == " + quoted(text), name, "Text", [text](const Text& t) {
        return ScriptFinding{t.text == text, quoted(t.text)};
    });
}

ScriptCondition readSprite(ScriptArgs& args) {
    const std::string name = args.text("an object name");
    args.keyword("==");
    const std::string sprite = args.text("a sprite name");
    return about<SpriteGraphic>("sprite " + name + " == " + sprite, name,
                                "sprite renderer or image", [sprite](const SpriteGraphic& g) {
                                    if (!g.sprite) return ScriptFinding{false, "no sprite"};
                                    return ScriptFinding{g.sprite->name == sprite, g.sprite->name};
                                });
}

ScriptCondition readAlpha(ScriptArgs& args) {
    const std::string name = args.text("an object name");
    const bool above = args.accept(">");
    if (!above && !args.accept("<")) ScriptArgs::fail("expected > or < after " + name);
    const double limit = args.number("an alpha");
    return about<Graphic>(
        "alpha " + name + (above ? " > " : " < ") + formatScriptNumber(limit), name, "Graphic",
        [above, limit](const Graphic& g) {
            const double a = g.color.a;
            return ScriptFinding{above ? a > limit : a < limit, "alpha " + formatScriptNumber(a)};
        });
}

} // namespace

void addStandardConditions(ScriptVocabulary& v) {
    v.addCondition("key", readKey);
    v.addCondition("active", [](ScriptArgs& args) { return readActive(args, true); });
    v.addCondition("inactive", [](ScriptArgs& args) { return readActive(args, false); });
    v.addCondition("exists", [](ScriptArgs& args) { return readPresence(args, true); });
    v.addCondition("gone", [](ScriptArgs& args) { return readPresence(args, false); });
    v.addCondition("scene", readScene);
    v.addCondition("text", readText);
    v.addCondition("sprite", readSprite);
    v.addCondition("alpha", readAlpha);
}

} // namespace tavi::app
