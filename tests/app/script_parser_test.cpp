// Reading scripts: words, every statement form, and the messages for lines
// that are not statements.

#include "script_parser.hpp"
#include "script_vocabulary.hpp"

#include "platform/engine.hpp"

#include <gtest/gtest.h>

namespace tavi::app {
namespace {

// Feeds text to the script reader and looks at the words, statements or messages that come out;
// nothing here plays a script. The tests share one standard vocabulary, built on first use and
// const, and those that add or reserve words make their own. mistakeIn turns a failed parse into
// its message and a good one into an empty string, so one comparison covers both outcomes. Broken
// quotes fail in the splitter with a ScriptFailure, which the parser reports as a ScriptError with
// the file, the line number and the line's text in front.
const ScriptVocabulary& vocabulary() {
    static const ScriptVocabulary v = ScriptVocabulary::standard();
    return v;
}

// The message of the line's failure, or "" when it parses.
std::string mistakeIn(const std::string& text, const ScriptVocabulary& v = vocabulary()) {
    // Only a ScriptError counts as a mistake in the script; another kind of exception leaves this
    // function and fails the calling test.
    try {
        parseScript(text, "walk.txt", v);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

// The second member of a word says that it was quoted, which later tells the text "1" from the
// number 1. Inside quotes a backslash escapes a quote or itself; outside them it is an ordinary
// character, so C:\path stays whole. A carriage return counts as a blank, so files with Windows
// line ends read the same.
TEST(ScriptWordsTest, SplitsAtBlanksAndKeepsQuotedBlanks) {
    struct Case {
        std::string line;
        std::vector<ScriptWord> words;
    } cases[] = {
        {"tap Door", {{"tap"}, {"Door"}}},
        {"  text\tTitle ==  \"Hello, Tavi!\"  ",
         {{"text"}, {"Title"}, {"=="}, {"Hello, Tavi!", true}}},
        {R"(set-key K text "say \"hi\" \\ bye")",
         {{"set-key"}, {"K"}, {"text"}, {R"(say "hi" \ bye)", true}}},
        {R"(expect key K == "")", {{"expect"}, {"key"}, {"K"}, {"=="}, {"", true}}},
        {R"(tap C:\path)", {{"tap"}, {R"(C:\path)"}}},
        {"quit\r", {{"quit"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitScriptLine(c.line), c.words) << c.line;
}

// The splitter knows neither file nor line, so its messages are bare; parseScript puts the place
// in front. The second case keeps text from being glued to a quoted word.
TEST(ScriptWordsTest, RejectsBrokenQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap \"Door", "a quote is not closed"},
        {"tap \"Door\"way", "a closing quote must end the word"},
    };
    for (const auto& [line, says] : cases) {
        try {
            splitScriptLine(line);
            ADD_FAILURE() << line;
        } catch (const ScriptFailure& e) {
            EXPECT_STREQ(e.what(), says);
        }
    }
}

// A condition takes its own words before until looks for seconds: in "until key K == 1" the 1 is
// the value, and in "until key K present 5" the 5 is the time limit. Quotes make a name of a word
// that otherwise has a meaning, so tap "world" needs no coordinates.
TEST(ScriptParserTest, ReadsEveryForm) {
    const char* lines[] = {
        "scene 1",
        "frames 0",
        "frames 10",
        "wait 0.5",
        "wait 2",
        "until key K == 1",
        "until key K present 5",
        "until scene == 2 0.5",
        "until text T == \"two words\" 3",
        "tap Door",
        "tap \"Note Button\"",
        "tap Tree/Apple",
        "tap /Tree/Apple",
        "tap \"world\"",
        "tap world 1.5 -2",
        "tap screen 100 200",
        "tap Door +0.5,-1",
        "tap world 0 0 +1,1",
        "press Door",
        "move world 1 1",
        "release screen 5 5",
        "drag Stone Hole",
        "drag Stone world 1 2 1.5",
        "drag world 0 0 +1,0 Hole +0,1 0",
        "pause",
        "resume",
        "restart",
        "quit",
        "store-clear",
        "set-key K int -3",
        "set-key K float 0.25",
        "set-key K text \"two words\"",
        "set-key K text word",
        "expect key K == 1",
        "expect key K == 1.5",
        "expect key K == \"1\"",
        "expect key K == text",
        "expect key K present",
        "expect key K absent",
        "expect active A",
        "expect inactive A/B",
        "expect scene == 0",
        "expect text T == \"\"",
        "expect sprite S == star",
        "expect alpha A > 0.5",
        "expect alpha A < 1",
        "expect exists A",
        "expect gone \"Old Tree\"",
        "expect field A Text.text == Hi",
        "expect field \"Old Tree\" Text.text == \"two words\"",
        "expect field A Text.fontSize > 2",
        "until field A Text.fontSize < 2 3",
        "expect not key K present",
        "until not tavi moving 2",
        "expect not not scene == 1",
        "screenshot out/shot.png",
    };
    for (const char* line : lines) {
        const std::string mistake = mistakeIn(line);
        EXPECT_EQ(mistake, "") << line;
        // The line is parsed again below for its statement. A line that failed would throw there
        // and end the whole test, so it is skipped.
        if (!mistake.empty()) continue;
        const Script s = parseScript(line, "walk.txt", vocabulary());
        ASSERT_EQ(s.statements.size(), 1u) << line;
        EXPECT_EQ(s.statements[0].line, 1);
        EXPECT_EQ(s.statements[0].text, line);
    }
}

// Seconds run from 0 to 86400 wherever they are read, in wait, until, drag and drag-item alike, so
// 86400.5 is refused. 1e999 is too large for a double and counts as no number at all. Frames must
// be whole as well, and the messages quote a number as the script wrote it.
TEST(ScriptParserTest, NamesTheMistake) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"tapp Door", "unknown command 'tapp' (known: back, captions, chase, drag, "},
        {"\"tap\" Door", "unknown command 'tap'"},
        {"tap", "expected a target (an object, world X Y or screen PX PY) at the end of the line"},
        {"tap Door extra", "unexpected 'extra' at the end of the line"},
        {"tap world 1", "expected world y at the end of the line"},
        {"tap world one 2", "expected world x (a number), got 'one'"},
        {"tap screen 1 \"2\"", "expected screen y (a number), got '2'"},
        {"tap Door +1", "expected an offset +DX,DY, got '+1'"},
        {"tap Door +a,b", "expected an offset +DX,DY, got '+a,b'"},
        {"tap \"Door", "a quote is not closed"},
        {"frames -1", "expected a number of frames of 0 or more, got -1"},
        {"frames 1.5", "expected a number of frames (a whole number), got 1.5"},
        {"frames nan", "expected a number of frames (a number), got 'nan'"},
        {"wait", "expected seconds at the end of the line"},
        {"scene", "expected a build index at the end of the line"},
        {"until", "expected a condition at the end of the line"},
        {"until key K == 1 -2", "expected seconds of 0 or more, got -2"},
        {"until key K == 1 2 3", "unexpected '3'"},
        {"expect key K == 1 2", "unexpected '2'"},
        {"expect sky blue", "unknown condition 'sky' (known: active, alpha, "},
        {"expect key K", "expected ==, present or absent after the key K"},
        {"expect key K = 1", "expected ==, present or absent after the key K"},
        {"expect key K ==", "expected a value at the end of the line"},
        {"expect scene 3", "expected '==', got '3'"},
        {"expect alpha Fade = 0.5", "expected > or < after Fade"},
        {"expect text Title \"Hi\"", "expected '==', got 'Hi'"},
        {"expect active", "expected an object name at the end of the line"},
        {"expect exists A B", "unexpected 'B'"},
        {"expect field A Text", "expected Component.field after A, got 'Text'"},
        {"expect field A Door.open == true", "no component type 'Door'"},
        {"expect field A Text.size == 1", "Text has no field 'size'"},
        {"expect field A Text.text", "expected ==, > or < after Text.text"},
        {"expect field A Text.fontSize >= 1", "expected ==, > or < after Text.fontSize"},
        {"expect field A Text.fontSize > big", "expected a limit (a number), got 'big'"},
        {"expect not", "expected a condition at the end of the line"},
        {"expect not sky", "unknown condition 'sky'"},
        {"until not key K present -1", "expected seconds of 0 or more, got -1"},
        {"set-key K int 1.5", "expected a whole number for an int, got 1.5"},
        {"set-key K bool 1", "expected int, float or text after the key K"},
        {"set-key K float x", "expected a float value (a number), got 'x'"},
        {"drag A",
         "expected a target (an object, world X Y or screen PX PY) at the end of the line"},
        {"drag A B -1", "expected seconds of 0 or more, got -1"},
        {"wait 1e30", "expected seconds of at most 86400 (one day), got 1e30"},
        {"wait 86400.5", "expected seconds of at most 86400 (one day), got 86400.5"},
        {"wait 1e999", "expected seconds (a number), got '1e999'"},
        {"until key K == 1 1e30", "expected seconds of at most 86400 (one day), got 1e30"},
        {"drag A B 1e300", "expected seconds of at most 86400 (one day), got 1e300"},
        {"drag-item Seed A 1e30", "expected seconds of dragging of at most 86400 (one day)"},
        {"quit now", "unexpected 'now'"},
        {"screenshot", "expected a file at the end of the line"},
    };
    for (const auto& c : cases) {
        const std::string mistake = mistakeIn(c.line);
        // A search backwards from position 0 can match only at the start, so this asks whether the
        // message begins with the file, the line number and the line as written.
        EXPECT_EQ(mistake.rfind("walk.txt:1: " + std::string(c.line) + "\n  ", 0), 0u) << mistake;
        // Only a part of the message is asked for, so a word added further on in a list of known
        // words needs no change here.
        EXPECT_NE(mistake.find(c.says), std::string::npos) << c.line << "\n" << mistake;
    }
}

TEST(ScriptParserTest, CountsEveryLineAndSkipsCommentsAndBlanks) {
    const Script s = parseScript("# a walk\n\n  tap Door  \r\n   # indented comment\nframes 2",
                                 "walk.txt", vocabulary());
    ASSERT_EQ(s.statements.size(), 2u);
    EXPECT_EQ(s.file, "walk.txt");
    EXPECT_EQ(s.statements[0].line, 3);
    EXPECT_EQ(s.statements[0].text, "tap Door");
    EXPECT_EQ(s.statements[1].line, 5);
    EXPECT_EQ(mistakeIn("frames 1\n\n# x\nwait x\n"),
              "walk.txt:4: wait x\n  expected seconds (a number), got 'x'");
}

// Comments and blank lines may still follow quit. A statement may not, and the message names both
// its own line, 3, and the line of the quit, 1. A restart does not end the run, so statements may
// follow it.
TEST(ScriptParserTest, NothingMayFollowQuit) {
    EXPECT_EQ(mistakeIn("quit\n# the end\n"), "");
    EXPECT_EQ(mistakeIn("quit\n\ntap Door\n"),
              "walk.txt:3: tap Door\n  the run ends at line 1; nothing may follow");
    EXPECT_EQ(mistakeIn("restart\ntap Door\n"), "");
}

TEST(ScriptParserTest, UnreadableFileIsNamed) {
    const std::string folder = ::testing::TempDir();
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/walk.txt", "/nonexistent/walk.txt: cannot be read"},
        {folder, folder + ": is a folder, not a script"},
    };
    for (const auto& [file, says] : cases) {
        try {
            readScriptFile(file, vocabulary());
            ADD_FAILURE() << file;
        } catch (const ScriptError& e) {
            // No line number stands in these messages, since the failure comes before a line is
            // read.
            EXPECT_EQ(e.what(), says);
        }
    }
}

// A reserved word is known but has no reader: a script that uses it is told what the word needs
// instead of that it is unknown. A condition's reservation shows through the command that asks for
// it, here until.
TEST(ScriptVocabularyTest, AReservedWordSaysWhatItStillNeeds) {
    ScriptVocabulary v = ScriptVocabulary::standard();
    v.reserveCommand("walk-to", "the game's Tavi (not built yet)");
    v.reserveCondition("tavi", "the game's Tavi (not built yet)");
    EXPECT_EQ(mistakeIn("walk-to Door", v),
              "walk.txt:1: walk-to Door\n  `walk-to` needs the game's Tavi (not built yet)");
    EXPECT_EQ(
        mistakeIn("until tavi still 3", v),
        "walk.txt:1: until tavi still 3\n  `tavi` conditions need the game's Tavi (not built yet)");
}

// Built or still reserved, the game's words are known to every script.
TEST(ScriptVocabularyTest, TheStandardVocabularyKnowsTheGamesWords) {
    const char* lines[] = {
        "walk-to Door",     "teleport world 1 2", "expect tavi near 1 2 0.5",
        "until tavi still", "expect locked",      "until free 3",
        "expect item Key",  "expect no-item Key", "drag-item Key Door",
    };
    // The lines need not parse in full. Only the two messages about unknown words count as a
    // failure, so the test also holds for words that are still reserved.
    for (const char* line : lines) {
        const std::string mistake = mistakeIn(line);
        EXPECT_EQ(mistake.find("unknown command"), std::string::npos) << mistake;
        EXPECT_EQ(mistake.find("unknown condition"), std::string::npos) << mistake;
    }
}

TEST(ScriptVocabularyTest, TheGamesWordsReplaceTheReservations) {
    ScriptVocabulary v = ScriptVocabulary::standard();
    // The readers fill this while the script is parsed; the checks and actions they return never
    // run here.
    std::vector<std::string> read;
    // This reader takes no words, so in "until locked 2" the 2 is left for until as its seconds.
    v.addCondition("locked", [&read](ScriptArgs&) {
        read.push_back("locked");
        return ScriptCondition{"locked", [](Engine&) { return ScriptFinding{true, ""}; }};
    });
    // The reader takes one word as its target. The parser refuses what is left over, so Window is
    // reported without a check in the command.
    v.addCommand("walk-to", [&read](ScriptArgs& args) -> ScriptAction {
        read.push_back("walk-to " + args.text("a target"));
        return [](ScriptRunner&) {};
    });
    // The last argument makes the command end the run as quit does, so a statement after it is
    // refused.
    v.addCommand(
        "game-over", [](ScriptArgs&) -> ScriptAction { return [](ScriptRunner&) {}; }, true);

    EXPECT_EQ(mistakeIn("until locked 2\nwalk-to Door\nexpect locked\n", v), "");
    EXPECT_EQ(read, (std::vector<std::string>{"locked", "walk-to Door", "locked"}));
    EXPECT_NE(mistakeIn("walk-to Door Window", v).find("unexpected 'Window'"), std::string::npos);
    EXPECT_NE(mistakeIn("game-over\nframes 1", v).find("nothing may follow"), std::string::npos);
}

} // namespace
} // namespace tavi::app
