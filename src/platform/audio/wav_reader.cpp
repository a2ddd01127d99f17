/*
 * Reads WAV data in two steps: finding and checking the layout, then decoding samples to 16 bits.
 * readWavLayout() fetches bytes through a callback, so the same parser serves a file, where only
 * headers are read, and a block of memory. It walks the chunks, takes the format and the place of
 * the data from them, and throws an error naming the source when something does not fit.
 * decodeWavSamples() needs the bit depth from that layout and does no checks of its own.
 */
#include "platform/audio/wav_reader.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tavi {
namespace {

// Above this a rate is a damaged header rather than a sound.
constexpr std::uint32_t kMaxSampleRate = 384000;

[[noreturn]] void fail(std::string_view where, const std::string& what) {
    throw std::runtime_error(std::string(where) + ": " + what);
}

// Low byte first, as WAV stores numbers: the bytes 0x44 0xAC give 0xAC44, which is 44100. The
// caller makes sure that at + 1 is in range.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2))
                                                        << 16;
}

// Bytes outside printable ASCII become '?', so a damaged chunk id can be put into an error
// message.
std::string tag(std::span<const std::uint8_t> b, std::size_t at) {
    std::string t(4, '?');
    for (std::size_t i = 0; i < 4; ++i)
        if (b[at + i] >= 0x20 && b[at + i] < 0x7f) t[i] = static_cast<char>(b[at + i]);
    return t;
}

std::string n(std::size_t value) {
    return std::to_string(value);
}

struct Format {
    int channels;
    int sampleRate;
    int bits;
};

// Accepts only what decodeWavSamples() and AudioClip can handle, and needs the first 16 bytes of
// the chunk.
Format readFormat(std::span<const std::uint8_t> fmt, std::string_view where) {
    if (fmt.size() < 16) fail(where, "fmt chunk of " + n(fmt.size()) + " bytes is too short");
    const std::uint16_t formatTag = u16(fmt, 0);
    const std::uint16_t channels = u16(fmt, 2);
    const std::uint32_t rate = u32(fmt, 4);
    const std::uint16_t blockAlign = u16(fmt, 12);
    const std::uint16_t bits = u16(fmt, 14);
    if (formatTag != 1)
        fail(where, "unsupported format tag " + n(formatTag) + " (only PCM is read)");
    if (bits != 8 && bits != 16)
        fail(where, "unsupported format: " + n(bits) + "-bit samples (8 and 16 are read)");
    if (channels != 1 && channels != 2)
        fail(where, "unsupported format: " + n(channels) + " channels (mono and stereo are read)");
    // The upper limit also guarantees that the rate fits the int it is converted to.
    if (rate == 0 || rate > kMaxSampleRate) fail(where, "unsupported sample rate " + n(rate));
    // 16-bit stereo must state 2 × 16 / 8 = 4 bytes per frame; any other value means the fields
    // contradict each other.
    if (blockAlign != channels * bits / 8)
        fail(where, "fmt chunk gives " + n(blockAlign) + " bytes per frame, expected " +
                        n(channels * bits / 8u));
    return {channels, static_cast<int>(rate), bits};
}

} // namespace

WavLayout readWavLayout(std::size_t size, const ReadWavBytes& read, std::string_view where) {
    std::uint8_t head[12];
    // Checked before reading, since the callback is asked for 12 bytes without knowing whether
    // they exist.
    if (size < sizeof head) fail(where, "not a RIFF/WAVE file");
    read(0, head);
    if (tag(head, 0) != "RIFF" || tag(head, 8) != "WAVE") fail(where, "not a RIFF/WAVE file");
    // Hand-edited files often carry a wrong RIFF size; each chunk is checked
    // against the real end of the bytes as well.
    const std::size_t end = std::min<std::size_t>(size, std::size_t{8} + u32(head, 4));
    std::optional<Format> format;
    std::optional<std::pair<std::size_t, std::size_t>> data;
    // Chunks start after the 12-byte RIFF header. A 16-byte fmt chunk at 12 has its body at 20, so
    // the next chunk begins at 36.
    for (std::size_t at = 12; at < end;) {
        if (end - at < 8) fail(where, "truncated chunk header at byte " + n(at));
        std::uint8_t header[8];
        read(at, header);
        const std::string id = tag(header, 0);
        const std::size_t chunkSize = u32(header, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the header check above ensures body
        // is at most end; this also keeps every later read of the chunk within the bytes.
        if (chunkSize > end - body)
            fail(where, "chunk '" + id + "' declares " + n(chunkSize) + " bytes but only " +
                            n(end - body) + " remain");
        // The first fmt chunk counts and later ones are skipped, as with data below.
        if (id == "fmt " && !format) {
            // Only the first 16 bytes say anything read here.
            std::vector<std::uint8_t> fmt(std::min<std::size_t>(chunkSize, 16));
            read(body, fmt);
            format = readFormat(fmt, where);
        }
        // Only the position is noted, so data may come before fmt, and large sounds are not read
        // here. For an odd size the step below adds a pad byte: 5 bytes at 44 lead to 50. A
        // missing pad at the very end just ends the loop.
        if (id == "data" && !data) data = {body, chunkSize};
        // Chunks are padded to an even length.
        at = body + chunkSize + (chunkSize & 1);
    }
    if (!format) fail(where, "no fmt chunk");
    if (!data) fail(where, "no data chunk");
    const std::size_t frameBytes = static_cast<std::size_t>(format->channels * format->bits / 8);
    // With 4-byte frames, 10 bytes of data leave 2 over and are refused.
    if (data->second % frameBytes != 0)
        fail(where, "truncated data: " + n(data->second) + " bytes is not a whole number of " +
                        n(frameBytes) + "-byte frames");
    return {format->channels, format->sampleRate, format->bits, data->first, data->second};
}

// Expects bits to be 8 or 16, and treats anything other than 16 as 8. At 16 bits, an odd last byte
// would be dropped.
std::vector<std::int16_t> decodeWavSamples(std::span<const std::uint8_t> data, int bits) {
    std::vector<std::int16_t> samples;
    if (bits == 16) {
        samples.resize(data.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(u16(data, 2 * i));
    } else {
        // 8-bit PCM is unsigned with its zero at 128.
        samples.resize(data.size());
        // Spreads 8 bits over the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
    }
    return samples;
}

AudioClipRef readWav(std::span<const std::uint8_t> bytes, std::string name,
                     std::string_view where) {
    // The copy has no bounds check of its own; it relies on readWavLayout() asking only for ranges
    // within the size given.
    const WavLayout layout =
        readWavLayout(bytes.size(), [&](std::size_t at, std::span<std::uint8_t> out) {
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), out.size(), out.begin());
        }, where);
    return std::make_shared<const AudioClip>(
        std::move(name), layout.channels, layout.sampleRate,
        decodeWavSamples(bytes.subspan(layout.dataAt, layout.dataBytes), layout.bits));
}

} // namespace tavi
