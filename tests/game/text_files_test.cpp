// The text files' format: cut at line feeds and semicolons only, nothing
// trimmed, and a file that breaks its counts named with its line.

#include "story/menu_rows.hpp"
#include "story/text_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavi {
namespace {

using Entries = std::vector<std::string>;

// The outer index of the table is the language: 0 English, 1 German, 2 Czech, one line of the file
// each. Reading never rejects a file here; wrong counts are left to CheckStory, which is tested
// further down.
TEST(TextFilesTest, StoryLinesKeepEverythingBetweenTheSeparators) {
    struct Case {
        const char* what;
        std::string file;
        Entries english, german, czech;
    };
    // With "a;;c" the empty middle entry keeps its place, so "c" stays at index 2. A file of two
    // lines gives an empty Czech list instead of an error.
    const Case cases[] = {
        {"a carriage return stays on the line's last entry", "a;b\r\nc;d\r\ne;f\r\n",
         {"a", "b\r"}, {"c", "d\r"}, {"e", "f\r"}},
        {"an empty entry shifts no later one", "a;;c\nd;e;f\ng;h;i\n", {"a", "", "c"}, {"d", "e", "f"}, {"g", "h", "i"}},
        {"blanks next to a semicolon stay", " a ; b\nc\nd", {" a ", " b"}, {"c"}, {"d"}},
        {"lines after the last language are ignored", "a\nb\nc\nd;e\n", {"a"}, {"b"}, {"c"}},
        {"a missing language has no entries", "a\nb", {"a"}, {"b"}, {}},
    };
    for (const Case& c : cases) {
        const TextFiles::StoryTable table = TextFiles::ReadStory(c.file);
        EXPECT_EQ(table[0], c.english) << c.what;
        EXPECT_EQ(table[1], c.german) << c.what;
        EXPECT_EQ(table[2], c.czech) << c.what;
    }
}

TEST(TextFilesTest, MenuRowsHoldOneColumnPerLanguageWithTheCarriageReturnOnTheLast) {
    // The row is the first index and the language column the second. The second row's empty German
    // column must still count, or "Ne" would slide from column 2 to column 1.
    const TextFiles::MenuTable menu = TextFiles::ReadMenu("Yes;Ja;Ano\r\nNo;;Ne\n");
    EXPECT_EQ(menu.at(0).at(0), "Yes");
    EXPECT_EQ(menu.at(0).at(2), "Ano\r");
    EXPECT_EQ(menu.at(1).at(1), "");
    EXPECT_EQ(menu.at(1).at(2), "Ne");
}

// A menu file of the rows the game reads, with row `broken` replaced.
std::string menuWith(int broken, const std::string& row) {
    std::string file;
    // The broken row is tested before the credits row, so a test can replace that one too. Passing
    // -1 matches no row and gives an intact file.
    for (int r = 0; r < MenuRows::kRowCount; ++r) {
        if (r == broken)
            file += row;
        else if (r == MenuRows::kCreditsHeaders)
            file += "a,b,c,d,e,f;a,b,c,d,e,f;a,b,c,d,e,f";
        else
            file += "en;de;cs";
        file += "\n";
    }
    return file;
}

TEST(TextFilesTest, ABrokenFileIsNamedWithItsLineAndWhatIsMissing) {
    struct Case {
        const char* what;
        std::string file;
        std::size_t entries;  // 0: the menu file
        std::string message;
    };
    // Messages count lines from 1 but menu rows from 0. The stray semicolon after "f" opens a
    // third, empty entry, hence "3 entries, 2 needed". When several rows are missing, the expected
    // message names the first.
    const Case cases[] = {
        {"a story file without its Czech line", "a;b\nc;d\n", 2, "texts/f.txt:3: the Czech line is missing"},
        {"an entry too few", "a;b\nc\ne;f\n", 2, "texts/f.txt:2: the German line has 1 entry, 2 needed"},
        {"a stray semicolon", "a;b\nc;d\ne;f;\n", 2, "texts/f.txt:3: the Czech line has 3 entries, 2 needed"},
        {"a menu row without its Czech column", menuWith(3, "en;de"), 0,
         "texts/f.txt:4: row 3 has 2 columns; the Czech one is missing"},
        {"a menu row with only English", menuWith(0, "en"), 0,
         "texts/f.txt:1: row 0 has 1 column; the German one is missing"},
        {"a credits header too few", menuWith(MenuRows::kCreditsHeaders, "a,b,c,d,e,f;a,b,c,d,e;a,b,c,d,e,f"), 0,
         "texts/f.txt:9: the German credits headers are 5, 6 needed"},
        {"the last rows missing", "en;de;cs\n", 0, "texts/f.txt:2: row 1 is missing"},
    };
    for (const Case& c : cases) {
        try {
            if (c.entries == 0)
                TextFiles::CheckMenu("texts/f.txt", c.file);
            else
                TextFiles::CheckStory("texts/f.txt", c.file, c.entries);
            // Reached only when the check threw nothing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const TextFileError& e) {
            // A substring match leaves the exception free to put more text around the message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_NO_THROW(TextFiles::CheckMenu("texts/f.txt", menuWith(-1, "")));
    // The carriage return belongs to the entry "a\r" and adds none, so one entry per language
    // still passes.
    EXPECT_NO_THROW(TextFiles::CheckStory("texts/f.txt", "a\r\nb\nc", 1));
}

} // namespace
} // namespace tavi
