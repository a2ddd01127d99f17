#pragma once
// A sound: 16-bit PCM samples, mono or stereo, shared by every source that
// plays it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavi {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // samples are interleaved when stereo. Throws std::invalid_argument for
    // a channel count other than 1 or 2, a sample rate below 1, or a sample
    // count that is not a whole number of frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    // A WAV file (RIFF, PCM, 8 or 16 bits, mono or stereo); the clip is named
    // after the file's stem. Only its headers are read: the samples stay in
    // the file until a device asks for them, so a sound that is never heard
    // (every sound of a headless run) costs no memory, and one that is lives
    // only in the device. Throws std::runtime_error naming the file and what
    // is wrong with it.
    static AudioClipRef loadWav(const std::filesystem::path& path);
    // The same from bytes already in memory; errors name the clip.
    static AudioClipRef fromWav(std::span<const std::uint8_t> bytes, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Interleaved when stereo; read from the file of a clip loaded from one.
    // Throws std::runtime_error naming the file when it no longer holds them.
    std::vector<std::int16_t> samples() const;
    // Samples per channel.
    std::size_t frameCount() const { return frames_; }
    // Seconds at pitch 1.
    float length() const;

private:
    struct InFile {
        std::filesystem::path path;
        std::size_t at;
        std::size_t bytes;
        int bits;
    };
    AudioClip(std::string name, int channels, int sampleRate, InFile file);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    std::vector<std::int16_t> samples_;
    std::optional<InFile> file_;
};

} // namespace tavi
