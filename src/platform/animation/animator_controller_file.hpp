#pragma once
// Animator controllers from JSON files (format in docs/animation.md). Any
// mistake in a file throws std::runtime_error naming the file and the field,
// as in "tavi.anim.json: states.walk.clip.tracks[0].keys[2].time: ...".

#include "platform/animation/animator_controller.hpp"
#include "platform/sprite.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace tavi {

// The sprite of a name, or none when there is no such sprite.
using SpriteResolver = std::function<SpriteRef(std::string_view)>;

namespace AnimatorControllerFile {

// sourceName names the text in messages.
std::shared_ptr<const AnimatorController> parse(std::string_view json, std::string_view sourceName,
                                                const SpriteResolver& sprites);
// Messages name the file as given.
std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file, const SpriteResolver& sprites);
// A content file ("animations/tavi.anim.json"), found through AssetPaths.
std::shared_ptr<const AnimatorController> loadAsset(std::string_view relative, const SpriteResolver& sprites);

} // namespace AnimatorControllerFile
} // namespace tavi
