/*
 * Splits script text into lines and has the vocabulary turn each into an action, stored with its
 * line number for the runner to play later. A reader's ScriptFailure knows nothing of its place,
 * so it is rethrown here as a ScriptError with file, number and line.
 */
#include "script_parser.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace tavi::app {
namespace {

std::string_view trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

Script parseScript(std::string_view text, const std::string& file,
                   const ScriptVocabulary& vocabulary) {
    Script script{file, {}};
    // The line of a command that ends the run, which nothing may follow.
    std::optional<int> endedAt;
    int number = 0;
    std::size_t start = 0;
    // With <=, text ending in a newline yields one last empty line, which is skipped.
    while (start <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string line(trimmed(text.substr(start, newline - start)));
        start = newline + 1;
        // Counted before blank lines and comments are skipped, so the numbers match the file.
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        try {
            // Reached only by real statements, so comments and blank lines may still follow the
            // end of the run.
            if (endedAt)
                throw ScriptFailure("the run ends at line " + std::to_string(*endedAt) +
                                    "; nothing may follow");
            ScriptArgs args(splitScriptLine(line), vocabulary);
            ScriptVocabulary::Command command = vocabulary.readCommand(args);
            if (command.endsRun) endedAt = number;
            script.statements.push_back({number, line, std::move(command.action)});
        } catch (const ScriptFailure& e) {
            throw ScriptError(file, number, line, e.what());
        }
    }
    return script;
}

Script readScriptFile(const std::filesystem::path& file, const ScriptVocabulary& vocabulary) {
    // A folder opens as an empty stream, which would play as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw ScriptError(file.string(), "is a folder, not a script");
    // Opened as binary, so carriage returns can arrive; trimmed removes them.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(file.string(), "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), file.string(), vocabulary);
}

} // namespace tavi::app
