#pragma once
// Scenes and prefabs described in JSON files (comments allowed); the format
// is in docs/scene-files.md.

#include "platform/scene.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavi {

class Engine;

namespace SceneFiles {

// Builds the file's objects into scene. Throws SceneLoadError naming the
// file, the object path and the field; the scene is then only half built and
// must be thrown away (the engine does so).
void load(const std::filesystem::path& file, Scene& scene);
void loadText(std::string_view json, const std::string& fileName, Scene& scene);

// content/scenes/<index>-<name>.json by build index, from every content root.
std::map<int, std::filesystem::path> sceneFiles();
// Registers a builder for every scene file.
void registerAll(Engine& engine);

// The object tree with every registered component and its field values.
std::string dump(const Scene& scene);

} // namespace SceneFiles
} // namespace tavi
