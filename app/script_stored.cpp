/*
 * Turns a store entry into a value tagged with its kind, then compares it with a script's word or
 * words it for a message. The kind is worked out by probing the store's getters in read, and both
 * equals and describe branch on it.
 */
#include "script_stored.hpp"

#include "platform/store.hpp"

namespace tavi::app {

// Kinds are told apart by whether the read depends on the fallback.
Stored Stored::read(const KeyValueStore& store, const std::string& key) {
    if (!store.hasKey(key)) return {};
    // An int entry gives the same answer for both fallbacks; otherwise 0 and 1 come back and
    // differ. Int is tried before float, so an entry readable as both counts as Int.
    if (store.getInt(key, 0) == store.getInt(key, 1))
        return {Kind::Int, double(store.getInt(key)), {}};
    if (store.getFloat(key, 0) == store.getFloat(key, 1))
        return {Kind::Float, store.getFloat(key), {}};
    return {Kind::Text, 0, store.getText(key)};
}

std::string Stored::describe() const {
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
    return quoteScriptText(text);
}

bool Stored::equals(const ScriptWord& expected) const {
    // Quoting forces a text comparison: a quoted 2 matches the text "2" but not the number 2. An
    // absent key equals nothing, since both branches below require a stored kind.
    const auto n = expected.quoted ? std::nullopt : parseScriptNumber(expected.text);
    if (!n) return kind == Kind::Text && text == expected.text;
    // Ints must match exactly, while floats go through scriptNumberMatches.
    if (kind == Kind::Int) return value == *n;
    return kind == Kind::Float && scriptNumberMatches(value, *n);
}

} // namespace tavi::app
