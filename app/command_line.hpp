#pragma once
// The command line of tavi.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavi::app {

struct Options {
    bool headless = false;
    // Headless runs draw only the frames they keep, unless told to draw every one.
    bool drawEveryFrame = false;
    bool fullscreen = false;
    // Captions for sounds on whatever the settings say (for scripts).
    bool captions = false;
    // Screenshots as seen with this colour vision ("deuteranopia",
    // "protanopia"); the screen itself is not changed.
    std::optional<std::string> colourVision;
    int screenWidth = 1280;
    int screenHeight = 720;
    // The scene to start in instead of the first one.
    std::optional<int> scene;
    // Headless runs without a script stop after this many frames.
    int frames = 60;
    std::optional<std::string> screenshot;
    // A script run is always headless.
    std::optional<std::string> script;
    std::optional<std::string> store;
    std::uint64_t seed = 1;
    // What the system's language reports: "en", "de" or "cs".
    std::optional<std::string> systemLanguage;
    // Content roots searched before the game's own, the last given first.
    std::vector<std::string> contentRoots;
    // Prints the object tree of this build index's scene file and ends.
    std::optional<int> dumpScene;
    // Prints every component type a scene file may name, with its fields, and ends.
    bool listComponents = false;
    bool help = false;
    bool version = false;
    // Info lines of the log on stderr too, not only warnings and errors.
    bool verbose = false;
};

// The options, or a message saying what is wrong with the arguments.
std::variant<Options, std::string> parseCommandLine(const std::vector<std::string>& args);

// One line per option with its default, and the keys.
std::string usage();

// "tavi " and the version, with a newline.
std::string versionLine();

} // namespace tavi::app
