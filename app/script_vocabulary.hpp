#pragma once
// The commands and conditions a script may use, by their first word. The
// engine's words are built in; the game adds its own (Tavi, the interaction
// lock, the inventory) in script_game_words.cpp, where each is reserved with
// the reason it is missing until the game's code exists.
//
//   vocabulary.addCondition("locked", [](ScriptArgs&) {
//       return ScriptCondition{"locked", [](Engine&) {
//           return ScriptFinding{isLocked(), "free"};
//       }};
//   });

#include "script_args.hpp"

#include <functional>
#include <map>
#include <string>

namespace tavi {
class Engine;
}

namespace tavi::app {

class ScriptRunner;

struct ScriptFinding {
    bool holds = false;
    // What was found, for the message when the condition (or its negation)
    // does not hold.
    std::string found;
    // What the condition reads is not there (no such object, component or
    // Tavi): neither the condition nor its negation holds.
    bool missing = false;
};

struct ScriptCondition {
    // As written: "key TreeStonePuzzle == 1".
    std::string description;
    std::function<ScriptFinding(Engine&)> check;
};

using ScriptAction = std::function<void(ScriptRunner&)>;
// Readers take their words from the args (the command or condition word
// already taken) and fail through ScriptArgs::fail when they are wrong. A
// condition reads only its own words (an `until` may follow them with
// seconds); words a command leaves over are an error.
using CommandReader = std::function<ScriptAction(ScriptArgs&)>;
using ConditionReader = std::function<ScriptCondition(ScriptArgs&)>;

class ScriptVocabulary {
public:
    // The built-in words and the game's.
    static ScriptVocabulary standard();

    // A later word of the same name replaces the earlier one (and a reservation).
    // A command that ends the run may be only the last line of a script.
    void addCommand(std::string word, CommandReader reader, bool endsRun = false);
    void addCondition(std::string word, ConditionReader reader);
    // Words that are known but cannot be used yet; using one fails with the reason.
    void reserveCommand(std::string word, std::string reason);
    void reserveCondition(std::string word, std::string reason);

    struct Command {
        ScriptAction action;
        bool endsRun = false;
    };
    // Reads a whole line's words: the command word, then its arguments.
    Command readCommand(ScriptArgs& args) const;
    // Reads one condition from the args; more words may follow it.
    ScriptCondition readCondition(ScriptArgs& args) const;

private:
    struct CommandEntry {
        CommandReader reader;
        bool endsRun = false;
    };
    std::map<std::string, CommandEntry, std::less<>> commands_;
    std::map<std::string, ConditionReader, std::less<>> conditions_;
};

} // namespace tavi::app
