/*
 * Finds content files in an ordered list of root folders. The list is worked out at the first use
 * and can be replaced as a whole with setRoots. find() checks the relative path and then tries the
 * roots from last to first.
 */
#include "platform/asset_paths.hpp"

#include <SDL.h>

namespace tavi::AssetPaths {
namespace {

// A complete content folder has the scene files.
bool isContent(const std::filesystem::path& dir) {
    // With an error code a missing or unreadable folder counts as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir / "scenes", ec);
}

std::vector<std::filesystem::path> defaultRoots() {
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path exe{base};
        SDL_free(base);
        for (const auto& dir : {exe / "content", exe / ".." / "share" / "tavi"})
            if (isContent(dir)) return {std::filesystem::weakly_canonical(dir)};
    }
    return {TAVI_SOURCE_CONTENT_DIR, TAVI_BUILD_CONTENT_DIR};
}

std::vector<std::filesystem::path>& current() {
    // Set up on the first call, even when that call comes from setRoots.
    static std::vector<std::filesystem::path> all = defaultRoots();
    return all;
}
} // namespace

const std::vector<std::filesystem::path>& roots() { return current(); }

void setRoots(std::vector<std::filesystem::path> roots) { current() = std::move(roots); }

std::optional<std::filesystem::path> find(std::string_view relative) {
    const std::filesystem::path rel{relative};
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    // Compares whole path parts: "art/../x" is refused although it stays inside the root, while
    // "a..b" is a plain name.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const auto& all = roots();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        std::error_code ec;
        const auto candidate = *it / rel;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

} // namespace tavi::AssetPaths
