/*
 * Cuts a script line into words and reads typed arguments from them. ScriptArgs moves one index
 * forward over the words, and its readers build on each other: number takes a word, nonNegative
 * checks a number, and count and seconds narrow that further. A word that does not fit throws
 * ScriptFailure naming what was expected.
 */
#include "script_args.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace tavi::app {

// A quote opens only at the start of a word; inside a plain word it is an ordinary character. A
// pair of quotes with nothing between gives an empty quoted word, and a blank line gives no words.
std::vector<ScriptWord> splitScriptLine(std::string_view line) {
    std::vector<ScriptWord> words;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        ScriptWord w;
        if (line[i] == '"') {
            w.quoted = true;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Steps over the backslash so that the character after it is added as it stands.
                // Before anything but a quote or a backslash, the backslash itself is kept.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                w.text += line[i];
            }
            if (!closed) throw ScriptFailure("a quote is not closed");
            // i is already past the closing quote here, so "a"b is refused and not read as two
            // words.
            if (i < line.size() && !blank(line[i]))
                throw ScriptFailure("a closing quote must end the word");
        } else {
            while (i < line.size() && !blank(line[i]))
                w.text += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::optional<double> parseScriptNumber(std::string_view text) {
    double value = 0;
    // from_chars does not take a plus sign, so it is stepped over by hand.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // from_chars also reads "inf" and "nan", which isfinite turns down; the check of stop refuses
    // "2s".
    if (ec != std::errc{} || stop != end || begin == end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatScriptNumber(double value) {
    std::ostringstream out;
    // A stream writes six significant digits by default, so 0.25 stays "0.25" but 1234567 becomes
    // "1.23457e+06".
    out << value;
    return out.str();
}

bool scriptNumberMatches(double found, double written) {
    // For 500 the margin is 0.05, so 500.04 matches and 500.06 does not.
    return std::abs(found - written) <= 1e-4 * std::max(1.0, std::abs(written));
}

std::string quoteScriptText(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

ScriptWord ScriptArgs::word(std::string_view what) {
    if (done()) fail("expected " + std::string(what) + " at the end of the line");
    // Moves on after reading, so the word just taken is words_[next_ - 1], which the messages of
    // later checks quote.
    return words_[next_++];
}

double ScriptArgs::number(std::string_view what) {
    const ScriptWord w = word(what);
    // A quoted "5" is a text and is refused as a number.
    const auto n = w.quoted ? std::nullopt : parseScriptNumber(w.text);
    if (!n) fail("expected " + std::string(what) + " (a number), got '" + w.text + "'");
    return *n;
}

double ScriptArgs::nonNegative(std::string_view what) {
    const double n = number(what);
    if (n < 0)
        fail("expected " + std::string(what) + " of 0 or more, got " + words_[next_ - 1].text);
    return n;
}

int ScriptArgs::count(std::string_view what) {
    const double n = nonNegative(what);
    // The upper bound keeps the cast to int in range. "1e3" passes as 1000, "2.5" does not.
    if (n != std::floor(n) || n > 1e7)
        fail("expected " + std::string(what) + " (a whole number), got " + words_[next_ - 1].text);
    return static_cast<int>(n);
}

// Takes nothing when the word differs, so a caller can try several keywords in turn, and keyword()
// can still quote the word it found.
bool ScriptArgs::accept(std::string_view keyword) {
    if (done() || peek().quoted || peek().text != keyword) return false;
    ++next_;
    return true;
}

void ScriptArgs::keyword(std::string_view keyword) {
    if (done()) fail("expected '" + std::string(keyword) + "' at the end of the line");
    if (!accept(keyword))
        fail("expected '" + std::string(keyword) + "', got '" + peek().text + "'");
}

double ScriptArgs::seconds(std::string_view what) {
    const double n = nonNegative(what);
    if (n > kMaxSeconds)
        fail("expected " + std::string(what) + " of at most " + formatScriptNumber(kMaxSeconds) +
             " (one day), got " + words_[next_ - 1].text);
    return n;
}

std::optional<double> ScriptArgs::optionalSeconds() {
    // Only the end of the line gives nullopt: a word that is there must be a valid number of
    // seconds, or the line fails.
    if (done()) return std::nullopt;
    return seconds("seconds");
}

void ScriptArgs::end() {
    if (!done()) fail("unexpected '" + peek().text + "' at the end of the line");
}

} // namespace tavi::app
