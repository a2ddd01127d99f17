#pragma once
// What the store holds under a key, as scripts compare and report it.

#include "script_args.hpp"

#include <string>

namespace tavi {
class KeyValueStore;
}

namespace tavi::app {

struct Stored {
    enum class Kind { Absent, Int, Float, Text };
    Kind kind = Kind::Absent;
    double value = 0;
    std::string text;

    static Stored read(const KeyValueStore& store, const std::string& key);
    // "absent", "2", "0.75 (a float)", "\"Tavi\"".
    std::string describe() const;
    // Numbers by value, whether stored as int or float; a quoted word or one
    // that is not a number as a text, exactly.
    bool equals(const ScriptWord& expected) const;
};

} // namespace tavi::app
