/*
 * Tests the command-line parser, whose result holds either the filled Options or an error message.
 * Cases that should parse mostly go through parsed, which unwraps the Options. Cases that should
 * fail call the parser directly and look for the message. The help test ties both sides together
 * by reading the options out of the usage text and feeding each one back to the parser.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>

namespace tavi::app {
namespace {

// On an error this records a failure with the parser's message and returns default Options, so the
// calling test runs on. The message is streamed only when the check fails; std::get would throw on
// a result that holds Options.
Options parsed(std::vector<std::string> args) {
    auto result = parseCommandLine(args);
    EXPECT_TRUE(std::holds_alternative<Options>(result)) << std::get<std::string>(result);
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

TEST(CommandLineTest, Defaults) {
    const Options o = parsed({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.drawEveryFrame);
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
    EXPECT_FALSE(o.scene);
}

TEST(CommandLineTest, EveryOption) {
    const Options o = parsed({"--headless", "--draw-every-frame", "--screen", "2340x1080", "--scene", "4", "--frames", "10", "--screenshot",
                              "out.png", "--script", "walk.txt", "--store", "/tmp/s.db", "--seed", "99", "--fullscreen",
                              "--system-language", "cs", "--content", "tests/a", "--content", "b", "--dump-scene", "3", "--colour-vision", "deuteranopia"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenWidth, 2340);
    EXPECT_EQ(o.screenHeight, 1080);
    EXPECT_EQ(o.scene, 4);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.script, "walk.txt");
    EXPECT_EQ(o.store, "/tmp/s.db");
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.systemLanguage, "cs");
    // A repeated --content adds a root instead of replacing the last one, and the order given is
    // kept.
    EXPECT_EQ(o.contentRoots, (std::vector<std::string>{"tests/a", "b"}));
    EXPECT_EQ(o.dumpScene, 3);
    EXPECT_EQ(o.colourVision, "deuteranopia");
}

TEST(CommandLineTest, ValuesThatLookLikeOptionsButAreNot) {
    // A lone dash is taken as a value, so a leading dash alone does not make an argument an
    // option.
    EXPECT_EQ(parsed({"--store", "-", "--headless"}).store, "-");
    EXPECT_TRUE(parsed({"--store", "-", "--headless"}).headless);
    EXPECT_TRUE(std::holds_alternative<std::string>(parseCommandLine({"--frames", "-1"})));
    // A script's screenshot makes its own frame; a window draws frames without end.
    EXPECT_EQ(parsed({"--script", "w.txt", "--frames", "0", "--screenshot", "f.png"}).frames, 0);
    // The same pair together with --headless is an error; MistakesAreNamed has that case.
    EXPECT_EQ(parsed({"--frames", "0", "--screenshot", "f.png"}).frames, 0);
}

TEST(CommandLineTest, AScriptRunIsHeadless) {
    EXPECT_TRUE(parsed({"--script", "walk.txt"}).headless);
    EXPECT_FALSE(parsed({"--store", "s.db"}).headless);
}

TEST(CommandLineTest, VersionAndVerbose) {
    EXPECT_TRUE(parsed({"--version"}).version);
    EXPECT_TRUE(parsed({"--verbose", "--headless"}).verbose);
    EXPECT_FALSE(parsed({}).verbose);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(versionLine().rfind("tavi ", 0), 0u);
}

// Every option the parser takes has its own line in --help, and every
// option --help lists is taken: the two cannot drift apart.
TEST(CommandLineTest, HelpListsEveryOptionOnItsOwnLine) {
    const std::string help = usage();
    std::vector<std::vector<std::string>> listed;
    std::size_t at = 0;
    // An option's line is known by its two-space indent and dashes; a mention of an option
    // elsewhere in the text is not counted.
    while ((at = help.find("\n  --", at)) != std::string::npos) {
        // Skips the line break and the indent, so the line starts at the dashes and the next
        // search begins past this match.
        at += 3;
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // The name ends at a space or a comma, so a short form listed after a comma is left out of
        // it.
        const std::string name = line.substr(0, line.find_first_of(" ,"));
        const std::string rest = line.substr(name.size());
        // An option with a value shows it in capitals or as a choice.
        const bool takesValue = rest.size() > 1 && rest[0] == ' ' && rest[1] != ' ';
        std::vector<std::string> args{name};
        // Three options accept only certain forms and get a fitting value; "3" has to do for all
        // others, whether they take a number or a path.
        if (takesValue) args.push_back(name == "--screen" ? "800x600" : name == "--system-language" ? "de"
                                                    : name == "--colour-vision"  ? "protanopia"
                                                                                 : "3");
        listed.push_back(args);
    }
    const std::vector<std::string> options{"--headless", "--draw-every-frame", "--fullscreen", "--captions", "--colour-vision", "--screen", "--scene",
                                           "--frames", "--screenshot", "--script", "--store", "--seed", "--system-language",
                                           "--content", "--dump-scene", "--list-components", "--verbose",
                                           "--version", "--help"};
    // Must stop the test on a mismatch, since the loop below runs to listed.size() and would read
    // past the end of options if the help listed more.
    ASSERT_EQ(listed.size(), options.size()) << help;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Compared index by index, so the order of the lines in the help matters too: a new option
        // goes in the same place in both.
        EXPECT_EQ(listed[i][0], options[i]);
        EXPECT_TRUE(std::holds_alternative<Options>(parseCommandLine(listed[i]))) << listed[i][0];
    }
    for (const char* key : {"F11", "Escape"}) EXPECT_NE(help.find(key), std::string::npos) << key;
    for (const char* value : {"default 1280x720", "default 60", "default 1"})
        EXPECT_NE(help.find(value), std::string::npos) << value;
}

TEST(CommandLineTest, MistakesAreNamed) {
    // Each case pairs arguments with a fragment its message must contain, so the rest of the
    // wording may change freely. Several cases put an option where a value belongs, which must be
    // reported as a missing value and not swallowed as a path.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--screen", "1280"}, "WIDTHxHEIGHT"},
        {{"--screen", "0x720"}, "WIDTHxHEIGHT"},
        {{"--screen"}, "needs a value"},
        {{"--scene", "-1"}, "--scene"},
        {{"--scene", "two"}, "'two'"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--script", ""}, "needs a value"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--system-language", "fr"}, "en, de or cs, got 'fr'"},
        {{"--system-language"}, "needs a value"},
        {{"--colour-vision", "tritanopia"}, "deuteranopia or protanopia, got 'tritanopia'"},
        {{"--content"}, "needs a value"},
        {{"--dump-scene", "x"}, "--dump-scene"},
        {{"--store", "--headless"}, "--store needs a value, got the option '--headless'"},
        {{"--script", "-h"}, "--script needs a value, got the option '-h'"},
        {{"--content", "--scene", "1"}, "--content needs a value"},
        {{"--headless", "--frames", "0", "--screenshot", "f.png"},
         "--screenshot needs at least one frame"},
    };
    for (const auto& c : cases) {
        auto result = parseCommandLine(c.args);
        // Stops here if the arguments were accepted, as std::get below would throw without a
        // message to read.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.args[0];
        EXPECT_NE(std::get<std::string>(result).find(c.says), std::string::npos)
            << std::get<std::string>(result);
    }
}

} // namespace
} // namespace tavi::app
