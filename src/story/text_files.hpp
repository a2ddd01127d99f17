#pragma once
// The format of the six text files. Lines end at a line feed, entries (or
// the menu file's columns) at a semicolon, and nothing else is special:
// nothing is trimmed, so a carriage return before a line feed, blanks next
// to a semicolon and empty entries all stay part of the texts.
//
// Story files hold one line per language (line 0 English, 1 German, 2 Czech;
// later lines are ignored), cut into entries. The menu file holds one row per
// line and one column per language.

#include "story/languages.hpp"

#include <array>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavi {

// A file that breaks the counts: says which file, which line and what is missing.
struct TextFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace TextFiles {

// Row, then language.
using MenuTable = std::map<int, std::map<int, std::string>>;
// One list of entries per language.
using StoryTable = std::array<std::vector<std::string>, kLanguageCount>;

// The pieces between separators; an empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

MenuTable ReadMenu(std::string_view bytes);
// A language whose line is missing gets no entries.
StoryTable ReadStory(std::string_view bytes);

// Throw TextFileError naming `file` unless the counts hold: the menu file has
// every row the game reads, each with a column per language, and the credits
// headers; a story file has a line per language with exactly `entries` entries.
void CheckMenu(std::string_view file, std::string_view bytes);
void CheckStory(std::string_view file, std::string_view bytes, std::size_t entries);

} // namespace TextFiles
} // namespace tavi
