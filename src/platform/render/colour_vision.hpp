#pragma once
// Frames as a dichromat sees them: each pixel taken to linear light,
// projected onto the colours a missing cone type leaves apart, and taken
// back. Used to check that colour-coded answers stay apart for players who
// cannot tell red from green.

#include "platform/sprite.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavi {

enum class ColourVision { Normal, Deuteranopia, Protanopia };

// "deuteranopia", "protanopia" or "normal"; nothing for another word.
std::optional<ColourVision> colourVisionNamed(std::string_view name);

// One 8-bit sRGB colour as seen with that vision.
std::array<std::uint8_t, 3> simulateColourVision(ColourVision vision, const std::uint8_t* rgb);

// The frame as seen with that vision (alpha kept).
void simulateColourVision(ColourVision vision, Bitmap& frame);

} // namespace tavi
