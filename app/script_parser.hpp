#pragma once
// Reads a script file into its statements, every line checked before the
// first one runs, so a mistake late in a walkthrough costs no playing time.

#include "script_vocabulary.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavi::app {

struct ScriptStatement {
    int line = 0;
    // The line as written, without surrounding blanks.
    std::string text;
    ScriptAction action;
};

struct Script {
    // As given: messages name it so.
    std::string file;
    std::vector<ScriptStatement> statements;
};

// Throws ScriptError at the first line that is not a statement of the vocabulary.
Script parseScript(std::string_view text, const std::string& file,
                   const ScriptVocabulary& vocabulary);
Script readScriptFile(const std::filesystem::path& file, const ScriptVocabulary& vocabulary);

} // namespace tavi::app
