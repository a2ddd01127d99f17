#pragma once
// Decoding of RIFF/WAVE bytes. The bytes come from outside the program, so
// no size they declare is believed before it is checked against the data.

#include "platform/audio/audio_clip.hpp"

#include <string_view>

namespace tavi {

// Throws std::runtime_error starting with where (the file, for messages).
AudioClipRef readWav(std::span<const std::uint8_t> bytes, std::string name, std::string_view where);

} // namespace tavi
