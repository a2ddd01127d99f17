#include "platform/audio/audio_clip.hpp"

#include "platform/audio/wav_reader.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavi {

AudioClip::AudioClip(std::string name, int channels, int sampleRate,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip " + name_ + ": channels must be 1 or 2");
    if (sampleRate_ < 1)
        throw std::invalid_argument("audio clip " + name_ + ": sample rate must be positive");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip " + name_ + ": stereo samples must come in pairs");
}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate_);
}

AudioClipRef AudioClip::loadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error(path.string() + ": read error");
    return readWav(bytes, path.stem().string(), path.string());
}

AudioClipRef AudioClip::fromWav(std::span<const std::uint8_t> bytes, std::string name) {
    const std::string where = name;
    return readWav(bytes, std::move(name), where);
}

} // namespace tavi
