#pragma once
// A headless game session on a screen of a given size, for tests that look
// at what the game draws or places on screens of every shape.

#include "command_line.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavi::app::test {

struct ScreenSize {
    int width, height;
};

inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

inline std::string screenName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Headless, starting in the given scene.
inline Options headlessAt(ScreenSize screen, int scene) {
    Options options;
    options.headless = true;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    options.scene = scene;
    return options;
}

} // namespace tavi::app::test
