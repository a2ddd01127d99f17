#pragma once
// The process-wide caches of content by name: sprites, sound clips, animator
// controllers and text files. Each throws std::runtime_error naming what is
// missing or broken.

#include "platform/sprite.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tavi {

class AnimatorController;
class AudioClip;
class SpriteLibrary;

namespace Assets {

// Made on first use at raster scale 1 unless the application set one.
SpriteLibrary& sprites();
void setSprites(std::unique_ptr<SpriteLibrary> library);

// sounds/<name>.wav
std::shared_ptr<const AudioClip> clip(std::string_view name);
// animations/<name>.json
std::shared_ptr<const AnimatorController> animator(std::string_view name);
// texts/<name>.txt as raw UTF-8 bytes.
const std::string& text(std::string_view name);

// Forgets everything nobody else holds.
void releaseUnused();

} // namespace Assets
} // namespace tavi
