/*
 * Maps the first word of a command or condition to the reader that parses the rest. standard fills
 * both maps, and readCommand and readCondition then look words up in them. A reserved word is an
 * ordinary entry whose reader fails with the reason, so lookup needs no special case and a later
 * add simply overwrites it.
 */
#include "script_vocabulary.hpp"

#include "script_commands.hpp"
#include "script_conditions.hpp"
#include "script_game_words.hpp"

namespace tavi::app {
namespace {

// The maps are sorted, so the list in the message is alphabetical; it includes reserved words.
template <class Map> std::string known(const Map& words) {
    std::string out;
    for (const auto& [word, entry] : words)
        out += (out.empty() ? "" : ", ") + word;
    return out;
}

} // namespace

// The game's words are added last, so they win over a built-in word of the same name.
ScriptVocabulary ScriptVocabulary::standard() {
    ScriptVocabulary v;
    addStandardCommands(v);
    addStandardConditions(v);
    addGameScriptWords(v);
    return v;
}

void ScriptVocabulary::addCommand(std::string word, CommandReader reader, bool endsRun) {
    commands_[std::move(word)] = {std::move(reader), endsRun};
}

void ScriptVocabulary::addCondition(std::string word, ConditionReader reader) {
    conditions_[std::move(word)] = std::move(reader);
}

void ScriptVocabulary::reserveCommand(std::string word, std::string reason) {
    // Built before word is moved from below, and copied into the reader, which outlives this call.
    const std::string message = "`" + word + "` needs " + reason;
    addCommand(std::move(word),
               [message](ScriptArgs&) -> ScriptAction { ScriptArgs::fail(message); });
}

void ScriptVocabulary::reserveCondition(std::string word, std::string reason) {
    const std::string message = "`" + word + "` conditions need " + reason;
    addCondition(std::move(word),
                 [message](ScriptArgs&) -> ScriptCondition { ScriptArgs::fail(message); });
}

ScriptVocabulary::Command ScriptVocabulary::readCommand(ScriptArgs& args) const {
    const ScriptWord word = args.word("a command");
    // A quoted word is treated as text and never matches, even if it spells a known command.
    const auto found = word.quoted ? commands_.end() : commands_.find(word.text);
    if (found == commands_.end())
        ScriptArgs::fail("unknown command '" + word.text + "' (known: " + known(commands_) + ")");
    // This only parses; the returned action runs later, so wrong arguments fail before the command
    // does anything.
    ScriptAction action = found->second.reader(args);
    args.end();
    return {std::move(action), found->second.endsRun};
}

ScriptCondition ScriptVocabulary::readCondition(ScriptArgs& args) const {
    const ScriptWord word = args.word("a condition");
    const auto found = word.quoted ? conditions_.end() : conditions_.find(word.text);
    if (found == conditions_.end())
        ScriptArgs::fail("unknown condition '" + word.text + "' (known: " + known(conditions_) +
                         ")");
    return found->second(args);
}

} // namespace tavi::app
