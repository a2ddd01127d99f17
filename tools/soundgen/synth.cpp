/*
 * Looks up the voice, reads level and seed, and lets the voice read the rest while it renders;
 * only then can finish() tell which keys went unread. The result is scaled by its own peak, so how
 * loud a voice renders does not matter, only that it is not silent.
 */
#include "soundgen/synth.hpp"

#include "soundgen/fields.hpp"
#include "soundgen/voices.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::vector<std::int16_t> render(const Definition& definition) {
    Fields fields(definition);
    const Entry& voiceEntry = fields.require("voice");
    const auto voice = std::find_if(voices().begin(), voices().end(),
                                    [&](const Voice& v) { return v.name == voiceEntry.value; });
    if (voice == voices().end()) {
        std::string names;
        for (const Voice& v : voices()) names += (names.empty() ? "" : ", ") + std::string(v.name);
        fields.fail(voiceEntry, "unknown voice '" + voiceEntry.value + "' (" + names + ")");
    }
    const double level = fields.number("level", 0.8, {0.01, 1.0});
    const int seed = fields.integer("seed", 0, {0.0, 1e9});

    Rng rng(definition.fingerprint() + static_cast<std::uint64_t>(seed));
    const Signal signal = voice->render(fields, rng);
    fields.finish("voice " + voiceEntry.value);

    double peak = 0.0;
    for (const double s : signal) peak = std::max(peak, std::abs(s));
    if (!(peak > 1e-9) || !std::isfinite(peak)) {
        throw DefinitionError(definition.fileName() + ": the sound is silent");
    }
    // With level 0.8 and a peak of 2.0 the scale is 13106.8, and the peak sample becomes 26214. A
    // level of at most 1 keeps the samples within 16 bits.
    const double scale = level * 32767.0 / peak;
    std::vector<std::int16_t> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(signal[i] * scale));
    }
    return out;
}

} // namespace soundgen
