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
    bool fullscreen = false;
    int screenWidth = 1280;
    int screenHeight = 720;
    // The scene to start in instead of the first one.
    std::optional<int> scene;
    // Headless runs without a script stop after this many frames.
    int frames = 60;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    std::optional<std::string> store;
    std::uint64_t seed = 1;
    bool help = false;
};

// The options, or a message saying what is wrong with the arguments.
std::variant<Options, std::string> parseCommandLine(const std::vector<std::string>& args);

std::string usage();

} // namespace tavi::app
