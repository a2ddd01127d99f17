#pragma once
// Where content files are found. An installed game has all of it in one
// folder: content/ beside the executable, or share/tavi/ of the prefix the
// executable is in (bin/tavi). Otherwise, in a build tree, the source
// tree's content/ (scenes, art, texts) and the build's content/ (fonts
// copied from the system, generated sounds). Later roots are searched first.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace tavi::AssetPaths {

// The roots in use; by default the installed folder, else the two folders the
// build was configured with.
const std::vector<std::filesystem::path>& roots();
void setRoots(std::vector<std::filesystem::path> roots);

// The file for a path relative to a content root ("art/tavi.svg"), or none.
// Paths that leave the root ("..", absolute) are refused.
std::optional<std::filesystem::path> find(std::string_view relative);

} // namespace tavi::AssetPaths
