/*
 * Packs 16-bit mono samples into a WAV image in memory, then writes it to disk in one go. The
 * header is a fixed sequence of fields, so the order of the append calls is the file layout.
 */
#include "soundgen/wav_file.hpp"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace soundgen {

namespace {

// Appends to a vector it does not own, which must outlive it. Shifting out the low byte first
// gives the same file on any host: 0x1234 becomes 34 12.
class LittleEndian {
public:
    explicit LittleEndian(std::vector<std::uint8_t>& out) : out_(out) {}
    void tag(std::string_view fourCharacters) { out_.insert(out_.end(), fourCharacters.begin(), fourCharacters.end()); }
    void u16(std::uint32_t v) { bytes(v, 2); }
    void u32(std::uint32_t v) { bytes(v, 4); }

private:
    void bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t>& out_;
};

} // namespace

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    LittleEndian w(out);
    w.tag("RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(rate);
    w.u32(rate * kBytesPerSample);
    w.u16(kBytesPerSample);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 is stored as FE FF.
    for (const std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
    return out;
}

void writeWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a late write error as well as a
    // failed open.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace soundgen
