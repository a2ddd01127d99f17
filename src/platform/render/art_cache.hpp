#pragma once
// Rasterised art kept on disk between runs, so a second start skips the
// rasteriser. An entry is keyed by the image file's bytes, the raster scale
// asked for and the rasteriser's version, so changed art, another screen
// size or a newer rasteriser never sees an old entry. Only SVG is kept: PNG
// decodes about as fast as an entry reads.

#include "platform/render/bitmap_files.hpp"

#include <filesystem>
#include <optional>

namespace tavi {

class ArtCache {
public:
    // Entries live in folder, made when the first is written.
    explicit ArtCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The user's cache folder for art: $XDG_CACHE_HOME/tavi/art, else
    // ~/.cache/tavi/art; none when neither variable is set.
    static std::optional<std::filesystem::path> userFolder();

    // The image at that raster scale: read from the cache, or loaded and
    // then kept. A damaged or unwritable entry only costs the raster.
    LoadedImage load(const std::filesystem::path& file, float rasterScaleX, float rasterScaleY);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace tavi
