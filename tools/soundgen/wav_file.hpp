#pragma once
// Mono 16-bit PCM WAV: the simplest file the game's audio loader reads.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace soundgen {

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

// Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate);

} // namespace soundgen
