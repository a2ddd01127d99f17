#pragma once
// Image files to bitmaps and back. PNG is read at its own size; SVG is
// rasterised at load, at rasterScale times the size its root element gives,
// so art stays sharp on large screens. Screenshots are written as PNG.

#include "platform/sprite.hpp"

#include <filesystem>
#include <optional>

namespace tavi {

struct LoadedImage {
    BitmapRef bitmap;
    // The image's own size in pixels (for SVG: before rasterScale).
    int nominalWidth = 0;
    int nominalHeight = 0;
};

// Whether the file is SVG, by its extension.
bool isSvg(const std::filesystem::path& file);

// Throws std::runtime_error naming the file when it is missing or not an image.
LoadedImage loadImage(const std::filesystem::path& file, float rasterScale = 1);
// SVG rasterised at different scales across and up (the view box stretched).
LoadedImage loadImage(const std::filesystem::path& file, float rasterScaleX, float rasterScaleY);

// The sizes loadImage will give, found from the file's header alone: the
// same checks and errors as loadImage before it decodes anything. None when
// only decoding can tell (an SVG whose root element gives no size).
struct PlannedImage {
    int nominalWidth, nominalHeight;
    int width, height;
};
std::optional<PlannedImage> planImage(const std::filesystem::path& file, float rasterScale = 1);

// Throws std::runtime_error naming the file when it cannot be written.
void savePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace tavi
