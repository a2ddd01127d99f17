/*
 * Turns the words of a condition into a description, used in failure messages, and a check that is
 * called with the engine. Parsing happens once, but a check may run before every frame of an
 * until, so it finds its object afresh by name and keeps no object pointer between calls. Each
 * check answers with a finding: whether it holds, what was found instead, and a flag for a missing
 * subject. That flag lets readNot tell a false condition from one that had nothing to read.
 */
#include "script_conditions.hpp"

#include "script_stored.hpp"
#include "script_target.hpp"
#include "script_vocabulary.hpp"

#include "platform/engine.hpp"
#include "platform/render/graphic.hpp"
#include "platform/scene_file/component_types.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace tavi::app {
namespace {

// Restores the quotes in descriptions, because fieldEquals treats a quoted "2" and a bare 2
// differently.
std::string written(const ScriptWord& w) {
    return w.quoted ? quoteScriptText(w.text) : w.text;
}

// The object a condition is about, or what was there instead.
struct Lookup {
    // Null when the lookup failed; missing then says why.
    SceneObject* object = nullptr;
    std::string missing;
};

// Tells an unloaded scene apart from an unknown name, so the message points at the right cause.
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
    // The test receives a component that is known to exist. The two failures before it set the
    // missing flag, so negating the condition does not make them pass.
    return {std::move(description), [name, componentKind, test](Engine& engine) {
                const Lookup l = lookup(engine, name);
                if (!l.object) return ScriptFinding{false, l.missing, true};
                const C* c = l.object->getComponent<C>();
                if (!c)
                    return ScriptFinding{false, "no " + componentKind + " on '" + name + "'", true};
                return test(*c);
            }};
}

ScriptCondition readKey(ScriptArgs& args) {
    const std::string key = args.text("a key");
    const std::string what = "key " + key;
    const bool present = args.accept("present");
    // When present matches, absent is not tried, so just one word is consumed.
    if (present || args.accept("absent")) {
        const bool wanted = present;
        return {what + (wanted ? " present" : " absent"), [key, wanted](Engine& engine) {
                    const Stored s = Stored::read(engine.store(), key);
                    // An absent key is an answer here, not a missing subject, so the finding does
                    // not set the flag.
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

// An object that cannot be found is neither active nor inactive: both words fail on it.
ScriptCondition readActive(ScriptArgs& args, bool wanted) {
    const std::string name = args.text("an object name");
    return {(wanted ? "active " : "inactive ") + name, [name, wanted](Engine& engine) {
                const Lookup l = lookup(engine, name);
                if (!l.object) return ScriptFinding{false, l.missing, true};
                const bool active = l.object->activeInHierarchy();
                if (active) return ScriptFinding{wanted, "active"};
                std::string found = "inactive";
                // Climbs from the object to the nearest one switched off, to explain the result.
                // With A > B > C where only B is off, checking C reports that B is inactive. If
                // the object itself is off, plain "inactive" is enough.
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
                // Unlike readActive, this does not flag a failed lookup as missing, because
                // absence is what gone asks for. With no scene loaded, gone holds too.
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
    return about<Text>("text " + name + " == " + quoteScriptText(text), name, "Text",
                       [text](const Text& t) {
                           // The comparison is exact, and quoting the found text makes blanks at
                           // its ends visible in the message.
                           return ScriptFinding{t.text == text, quoteScriptText(t.text)};
                       });
}

ScriptCondition readSprite(ScriptArgs& args) {
    const std::string name = args.text("an object name");
    args.keyword("==");
    const std::string sprite = args.text("a sprite name");
    return about<SpriteGraphic>("sprite " + name + " == " + sprite, name,
                                "sprite renderer or image", [sprite](const SpriteGraphic& g) {
                                    // Must come before the name is read. A component without a
                                    // sprite still counts as found, so the negated condition can
                                    // hold for it.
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
            // Both limits are strict: an alpha of exactly 0.5 satisfies neither > 0.5 nor < 0.5.
            // Only the graphic's own color is read.
            return ScriptFinding{above ? a > limit : a < limit, "alpha " + formatScriptNumber(a)};
        });
}

// A number or a list of numbers as dumps write them ("2", "[1, -0.5]");
// nothing for anything else.
std::optional<std::vector<double>> numbersIn(std::string_view text) {
    // Brackets are what permit commas: "[1, 2]" is a list, while a bare "1, 2" is treated as text.
    const bool list = text.starts_with('[') && text.ends_with(']');
    if (list)
        text = text.substr(1, text.size() - 2);
    else if (text.find(',') != std::string_view::npos)
        return std::nullopt;
    std::vector<double> numbers;
    // The <= lets the loop see an empty item after a trailing comma. For "1, -0.5", 7 characters
    // long, the first comma is at 1, so the second item starts at 2. No further comma is found, so
    // min gives 7, and start becomes 8, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view item = text.substr(start, comma - start);
        while (item.starts_with(' '))
            item.remove_prefix(1);
        while (item.ends_with(' '))
            item.remove_suffix(1);
        const auto n = parseScriptNumber(item);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
        start = comma + 1;
    }
    return numbers;
}

// A field's text without the quotes a dump puts around texts.
std::string unquotedField(const std::string& written) {
    if (!written.starts_with('"')) return written;
    // The false turns off exceptions: text that begins with a quote but is not valid JSON comes
    // back as a non-string and is returned unchanged.
    const Json text = Json::parse(written, nullptr, false);
    return text.is_string() ? text.get<std::string>() : written;
}

// An unquoted number or list is compared by value, with no fallback to text if the field is not
// numeric. Anything else, including a quoted "2", is compared as text.
bool fieldEquals(const std::string& written, const ScriptWord& expected) {
    if (!expected.quoted)
        if (const auto wanted = numbersIn(expected.text)) {
            const auto found = numbersIn(written);
            // Given both ends, std::equal also compares lengths, so [1, 2] does not match [1, 2,
            // 3]. Brackets themselves are not compared: 2 and [2] both become one number and
            // match.
            return found && std::equal(found->begin(), found->end(), wanted->begin(), wanted->end(),
                                       scriptNumberMatches);
        }
    return unquotedField(written) == expected.text;
}

// If an object has several components of the type, only the first in its list is read.
const Component* firstOfType(const SceneObject& o, const ComponentType& type) {
    for (const auto& c : o.components())
        if (type.is(*c)) return c.get();
    return nullptr;
}

// Any registered field of a component, as `tavi --dump-scene` writes it.
ScriptCondition readField(ScriptArgs& args) {
    const std::string name = args.text("an object name");
    const std::string what = args.text("Component.field");
    // Splits at the first dot, so "A.b.c" means field "b.c" of type "A".
    const auto dot = what.find('.');
    if (dot == std::string::npos)
        ScriptArgs::fail("expected Component.field after " + name + ", got '" + what + "'");
    const std::string typeName = what.substr(0, dot);
    // Type and field are resolved while parsing, so a misspelt name fails before play. The check
    // keeps both pointers, so the registered entries must stay in place as long as the script is
    // in use.
    const ComponentType* type = ComponentTypes::find(typeName);
    if (!type) ScriptArgs::fail("no component type '" + typeName + "'");
    const FieldInfo* field = type->field(what.substr(dot + 1));
    if (!field) ScriptArgs::fail(typeName + " has no field '" + what.substr(dot + 1) + "'");

    // Whether the written field holds, given the object has the component.
    std::function<ScriptFinding(const std::string&)> test;
    std::string description = "field " + name + " " + what;
    if (args.accept("==")) {
        const ScriptWord value = args.word("a value");
        description += " == " + written(value);
        test = [value](const std::string& text) {
            return ScriptFinding{fieldEquals(text, value), text};
        };
    } else {
        const bool above = args.accept(">");
        if (!above && !args.accept("<")) ScriptArgs::fail("expected ==, > or < after " + what);
        const double limit = args.number("a limit");
        description += (above ? " > " : " < ") + formatScriptNumber(limit);
        test = [above, limit](const std::string& text) {
            const auto n = parseScriptNumber(text);
            // Flagged as missing, so that neither an order comparison nor its negation holds for a
            // value that has no order.
            if (!n) return ScriptFinding{false, text + " (not a number)", true};
            return ScriptFinding{above ? *n > limit : *n < limit, text};
        };
    }
    return {description, [name, typeName, type, field, test](Engine& engine) {
                const Lookup l = lookup(engine, name);
                if (!l.object) return ScriptFinding{false, l.missing, true};
                const Component* c = firstOfType(*l.object, *type);
                if (!c) return ScriptFinding{false, "no " + typeName + " on '" + name + "'", true};
                // The value is compared in its written form, which is why the tests take a string.
                return test(field->write(*c));
            }};
}

// Holds when the condition after it does not; neither holds when what the
// condition reads is missing.
ScriptCondition readNot(ScriptArgs& args) {
    // Reads a whole condition through the vocabulary, so whatever is registered there can be
    // negated, including another not.
    const ScriptCondition condition = args.vocabulary().readCondition(args);
    return {"not " + condition.description, [check = condition.check](Engine& engine) {
                ScriptFinding f = check(engine);
                // A finding of false with its subject present becomes true; one with a missing
                // subject stays false. The missing flag is passed on unchanged, so a second not
                // around this one fails as well.
                f.holds = !f.holds && !f.missing;
                return f;
            }};
}

} // namespace

void addStandardConditions(ScriptVocabulary& v) {
    v.addCondition("not", readNot);
    v.addCondition("field", readField);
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
