#pragma once
// Decoding of RIFF/WAVE bytes. The bytes come from outside the program, so
// no size they declare is believed before it is checked against the data.

#include "platform/audio/audio_clip.hpp"

#include <functional>
#include <string_view>

namespace tavi {

// Where a WAV's samples lie and how they are stored.
struct WavLayout {
    int channels;
    int sampleRate;
    int bits;
    std::size_t dataAt;
    std::size_t dataBytes;
};

// Fills out with the bytes from at on; never asked for bytes past the size.
using ReadWavBytes = std::function<void(std::size_t at, std::span<std::uint8_t> out)>;

// Reads only the chunk headers and the format, so the samples of a file
// need not be in memory to be checked. Throws std::runtime_error starting
// with where (the file, for messages).
WavLayout readWavLayout(std::size_t size, const ReadWavBytes& read, std::string_view where);
// The data chunk's bytes as 16-bit samples.
std::vector<std::int16_t> decodeWavSamples(std::span<const std::uint8_t> data, int bits);

AudioClipRef readWav(std::span<const std::uint8_t> bytes, std::string name, std::string_view where);

} // namespace tavi
