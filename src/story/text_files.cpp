/*
 * Cuts the menu and story texts into tables and checks their counts. Readers and checks share
 * Split, so both see the same pieces. The readers accept whatever is there and never call the
 * checks; CheckMenu and CheckStory build no table and throw at the first count that does not hold.
 */
#include "story/text_files.hpp"

#include "story/menu_rows.hpp"

namespace tavi::TextFiles {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kSemicolon = ';';
// The credits headers are cut once more, within each language's column.
constexpr char kComma = ',';

// Takes an index from 0 but prints the line from 1, while the menu messages name rows from 0: a
// fault in row 3 reads ":4: row 3 has ...".
[[noreturn]] void fail(std::string_view file, std::size_t lineIndex, const std::string& what) {
    throw TextFileError(std::string(file) + ":" + std::to_string(lineIndex + 1) + ": " + what);
}

std::string languageName(std::size_t language) { return std::string(kLanguageReadableNames[language]); }

} // namespace

// Gives one piece more than there are separators, so empty ones are kept: "a;;b" becomes "a", ""
// and "b".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    // After a separator at the very end, from equals the text's size. substr allows that and
    // yields the last, empty piece.
    pieces.emplace_back(text.substr(from));
    return pieces;
}

MenuTable ReadMenu(std::string_view bytes) {
    MenuTable table;
    // A closing line feed leaves one more row in the table, holding a single empty column.
    const std::vector<std::string> rows = Split(bytes, kLineFeed);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> columns = Split(rows[r], kSemicolon);
        for (std::size_t c = 0; c < columns.size(); ++c)
            table[static_cast<int>(r)][static_cast<int>(c)] = columns[c];
    }
    return table;
}

StoryTable ReadStory(std::string_view bytes) {
    StoryTable table;
    const std::vector<std::string> lines = Split(bytes, kLineFeed);
    // Lines past the last language are dropped. For "a;b" and a line feed, language 0 gets two
    // entries, language 1 one empty entry and language 2 none.
    for (std::size_t l = 0; l < table.size() && l < lines.size(); ++l) table[l] = Split(lines[l], kSemicolon);
    return table;
}

void CheckMenu(std::string_view file, std::string_view bytes) {
    const std::vector<std::string> rows = Split(bytes, kLineFeed);
    // The piece after the file's last line feed is no row.
    const std::size_t rowCount = !rows.empty() && rows.back().empty() ? rows.size() - 1 : rows.size();
    // Rows count from 0, so rowCount is also the index of the first missing row.
    if (rowCount < MenuRows::kRowCount)
        fail(file, rowCount,
             "row " + std::to_string(rowCount) + " is missing; the game reads rows 0 to " +
                 std::to_string(MenuRows::kRowCount - 1));
    // Rows beyond those the game reads must have all their columns too, and a blank line in the
    // middle counts as a row with one column.
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::vector<std::string> columns = Split(rows[r], kSemicolon);
        // The number of columns found is the index of the first missing language: two columns mean
        // language 2 is missing. Failing here also keeps columns[c] below within bounds.
        if (columns.size() < kLanguageCount)
            fail(file, r,
                 "row " + std::to_string(r) + " has " + std::to_string(columns.size()) + " column" +
                     (columns.size() == 1 ? "" : "s") + "; the " + languageName(columns.size()) + " one is missing");
        if (r != MenuRows::kCreditsHeaders) continue;
        for (std::size_t c = 0; c < kLanguageCount; ++c) {
            const std::size_t headers = Split(columns[c], kComma).size();
            if (headers != MenuRows::kCreditsPages)
                fail(file, r,
                     "the " + languageName(c) + " credits headers are " + std::to_string(headers) + ", " +
                         std::to_string(MenuRows::kCreditsPages) + " needed (separated by commas)");
        }
    }
}

void CheckStory(std::string_view file, std::string_view bytes, std::size_t entries) {
    const std::vector<std::string> lines = Split(bytes, kLineFeed);
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
        // An empty last piece is only what follows the closing line feed, so it counts as missing.
        // An empty line with others after it passes here and is counted as one empty entry.
        if (l >= lines.size() || (l + 1 == lines.size() && lines[l].empty()))
            fail(file, l, "the " + languageName(l) + " line is missing");
        const std::size_t found = Split(lines[l], kSemicolon).size();
        if (found != entries)
            fail(file, l,
                 "the " + languageName(l) + " line has " + std::to_string(found) + " entr" +
                     (found == 1 ? "y" : "ies") + ", " + std::to_string(entries) + " needed");
    }
}

} // namespace tavi::TextFiles
