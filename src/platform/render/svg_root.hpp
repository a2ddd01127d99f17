#pragma once
// The root element of an SVG file, read from its text: the size it gives
// itself, and the same image stretched to another size. Reading the size
// spares a raster at the image's own size just to learn it.

#include "platform/math.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavi {

// The value of attribute name in a tag's text (what follows the element's
// name, up to its ">"), quotes excluded: a view into tag. Nothing when the
// tag does not have it or its text cannot be read that far.
std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name);
// XML white space between names and values.
bool svgBlank(char c);

// The width and height of the root element, when both are plain numbers
// (or pixels): the size the rasteriser gives the image. Otherwise nothing.
std::optional<Vec2> svgOwnSize(std::string_view svg);

// The image drawn into width x height pixels whatever its own shape (its
// view box stretched to fill them); nothing when the root cannot be read.
std::optional<std::string> svgStretchedTo(std::string_view svg, int width, int height);

} // namespace tavi
