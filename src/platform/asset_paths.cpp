#include "platform/asset_paths.hpp"

namespace tavi::AssetPaths {
namespace {
std::vector<std::filesystem::path>& current() {
    static std::vector<std::filesystem::path> all{TAVI_SOURCE_CONTENT_DIR, TAVI_BUILD_CONTENT_DIR};
    return all;
}
} // namespace

const std::vector<std::filesystem::path>& roots() { return current(); }

void setRoots(std::vector<std::filesystem::path> roots) { current() = std::move(roots); }

std::optional<std::filesystem::path> find(std::string_view relative) {
    const std::filesystem::path rel{relative};
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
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
