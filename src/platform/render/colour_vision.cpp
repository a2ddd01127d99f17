/*
 * Projects colours through a 3 by 3 matrix in linear light. The frame overload walks the RGBA
 * bytes and passes each whole pixel to the one-colour overload, which undoes the sRGB curve,
 * applies the matrix for the vision and encodes the sums again. Normal returns early in both, so
 * its bytes skip the arithmetic.
 */
#include "platform/render/colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace tavi {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// The published dichromat projections for linear sRGB: each keeps the
// blue-yellow axis and the white point and folds red-green onto it.
constexpr Matrix kDeuteranopia{{{0.29275f, 0.70725f, 0.0f},
                                {0.29275f, 0.70725f, 0.0f},
                                {-0.02234f, 0.02234f, 1.0f}}};
constexpr Matrix kProtanopia{{{0.11238f, 0.88762f, 0.0f},
                              {0.11238f, 0.88762f, 0.0f},
                              {0.00401f, -0.00401f, 1.0f}}};

float toLinear(std::uint8_t v) {
    const float c = static_cast<float>(v) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The clamp matters because each matrix has a negative factor: pure red under kDeuteranopia gives
// blue -0.02234, which unclamped would round to -74 and wrap to 182 in the byte.
std::uint8_t fromLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(s * 255.0f));
}

} // namespace

std::optional<ColourVision> colourVisionNamed(std::string_view name) {
    if (name == "normal") return ColourVision::Normal;
    if (name == "deuteranopia") return ColourVision::Deuteranopia;
    if (name == "protanopia") return ColourVision::Protanopia;
    return std::nullopt;
}

std::array<std::uint8_t, 3> simulateColourVision(ColourVision vision, const std::uint8_t* rgb) {
    if (vision == ColourVision::Normal) return {rgb[0], rgb[1], rgb[2]};
    // Whatever is neither Normal nor Deuteranopia takes kProtanopia, so a new enumerator needs its
    // own choice here.
    const Matrix& m = vision == ColourVision::Deuteranopia ? kDeuteranopia : kProtanopia;
    const float in[3] = {toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])};
    std::array<std::uint8_t, 3> out{};
    for (int row = 0; row < 3; ++row)
        out[static_cast<std::size_t>(row)] =
            fromLinear(m[static_cast<std::size_t>(row)][0] * in[0] + m[static_cast<std::size_t>(row)][1] * in[1] +
                       m[static_cast<std::size_t>(row)][2] * in[2]);
    return out;
}

void simulateColourVision(ColourVision vision, Bitmap& frame) {
    if (vision == ColourVision::Normal) return;
    // A trailing group of fewer than four bytes is left as it is.
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        const auto seen = simulateColourVision(vision, &frame.rgba[i]);
        std::copy(seen.begin(), seen.end(), frame.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace tavi
