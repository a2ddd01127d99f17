/*
 * Builds clips from samples in memory or from a WAV file, and gives out their samples on request.
 * A clip holds either the samples themselves or a note of where they lie in a file; frame count
 * and length are known at once in both cases. For a file, loadWav() parses the headers through
 * readAt(), and samples() later opens the file again at the noted offset. Nothing is cached, so
 * each call to samples() costs a copy or a file read.
 */
#include "platform/audio/audio_clip.hpp"

#include "platform/audio/wav_reader.hpp"

#include <fstream>
#include <stdexcept>

namespace tavi {
namespace {

void checkFormat(const std::string& name, int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip " + name + ": channels must be 1 or 2");
    if (sampleRate < 1)
        throw std::invalid_argument("audio clip " + name + ": sample rate must be positive");
}

// Fills the whole of out or throws; a short read counts as an error, so callers never see partly
// filled data.
void readAt(std::ifstream& in, const std::filesystem::path& path, std::size_t at,
            std::span<std::uint8_t> out) {
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (static_cast<std::size_t>(in.gcount()) != out.size())
        throw std::runtime_error(path.string() + ": read error");
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      samples_(std::move(samples)) {
    // Must come before the division below, which relies on channels being 1 or 2.
    checkFormat(name_, channels_, sampleRate_);
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": stereo samples must come in pairs");
    // Six stereo samples make three frames.
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, InFile file)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      frames_(file.bytes / static_cast<std::size_t>(channels * file.bits / 8)),
      file_(std::move(file)) {
    checkFormat(name_, channels_, sampleRate_);
}

// Divides as double, so the fraction is kept: 66150 frames at 44100 Hz last 1.5 seconds.
float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

std::vector<std::int16_t> AudioClip::samples() const {
    if (!file_) return samples_;
    std::ifstream in(file_->path, std::ios::binary);
    if (!in) throw std::runtime_error(file_->path.string() + ": cannot be opened");
    std::vector<std::uint8_t> data(file_->bytes);
    readAt(in, file_->path, file_->at, data);
    return decodeWavSamples(data, file_->bits);
}

AudioClipRef AudioClip::loadWav(const std::filesystem::path& path) {
    // Opened at the end so that tellg() gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    const std::streamoff size = in.tellg();
    if (size < 0) throw std::runtime_error(path.string() + ": read error");
    const WavLayout layout = readWavLayout(
        static_cast<std::size_t>(size),
        [&](std::size_t at, std::span<std::uint8_t> out) { readAt(in, path, at, out); },
        path.string());
    // The constructor used here is private, so std::make_shared cannot reach it. The path is made
    // absolute because samples() opens it later, when the working directory may have changed.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(path.stem().string(), layout.channels, layout.sampleRate,
                      InFile{std::filesystem::absolute(path), layout.dataAt, layout.dataBytes, layout.bits}));
}

AudioClipRef AudioClip::fromWav(std::span<const std::uint8_t> bytes, std::string name) {
    // A copy, because name is moved from in the same call that needs it for error messages.
    const std::string where = name;
    return readWav(bytes, std::move(name), where);
}

} // namespace tavi
