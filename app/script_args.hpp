#pragma once
// The words of one script line and the readers commands and conditions use
// to take their arguments from them. Every reader names what it wanted when
// the line does not have it.

#include "script_error.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::app {

class ScriptVocabulary;

struct ScriptWord {
    std::string text;
    // Written in quotes: always a name or a text, never a keyword or number.
    bool quoted = false;
    bool operator==(const ScriptWord&) const = default;
};

// Splits a line at blanks; "double quotes" keep blanks and take \" and \\.
std::vector<ScriptWord> splitScriptLine(std::string_view line);

class ScriptArgs {
public:
    // One day: no wait in a walkthrough comes near it, and frames to count stay few enough.
    static constexpr double kMaxSeconds = 24 * 60 * 60;

    ScriptArgs(std::vector<ScriptWord> words, const ScriptVocabulary& vocabulary)
        : words_(std::move(words)), vocabulary_(vocabulary) {}

    const ScriptVocabulary& vocabulary() const { return vocabulary_; }

    bool done() const { return next_ >= words_.size(); }
    std::size_t left() const { return words_.size() - next_; }
    // The next word without taking it; only when !done().
    const ScriptWord& peek() const { return words_.at(next_); }

    ScriptWord word(std::string_view what);
    std::string text(std::string_view what) { return word(what).text; }
    double number(std::string_view what);
    double nonNegative(std::string_view what);
    int count(std::string_view what);
    // The next word when it is this unquoted keyword.
    bool accept(std::string_view keyword);
    void keyword(std::string_view keyword);
    // Seconds of game time: from 0 to kMaxSeconds.
    double seconds(std::string_view what);
    // A trailing number of seconds, if there is one.
    std::optional<double> optionalSeconds();
    // Nothing may follow.
    void end();

    [[noreturn]] static void fail(const std::string& message) { throw ScriptFailure(message); }

private:
    std::vector<ScriptWord> words_;
    const ScriptVocabulary& vocabulary_;
    std::size_t next_ = 0;
};

// A number written in full ("1", "-0.5", "2e3"), if the word is one.
std::optional<double> parseScriptNumber(std::string_view text);
// The shortest way messages write a number: "0.5", "2", "0.25".
std::string formatScriptNumber(double value);
// Whether a value read from the game is the number a script wrote: within
// 1e-4, relative beyond 1, as floats come back from the store and fields.
bool scriptNumberMatches(double found, double written);
// A text as messages show it: in double quotes.
std::string quoteScriptText(std::string_view text);

} // namespace tavi::app
