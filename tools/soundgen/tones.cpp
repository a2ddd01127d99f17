/*
 * Builds notes from sine partials, with filtered noise added for pluck and organ. readTone() picks
 * the instrument and reads its settings once; play() then makes a note in its own buffer, shapes
 * it with an Envelope and mixes it into the output, so overlapping notes keep separate fades.
 * Between notes only the Rng moves on.
 */
#include "soundgen/tones.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Partials above this add nothing a phone speaker can play.
constexpr double kTopPartial = 12000.0;

constexpr Range kUnit{0.0, 1.0};
constexpr Range kRamp{0.0, 10.0};

void addPartial(Signal& signal, const Partial& partial) {
    Partial p = partial;
    for (double& s : signal) s += p.next();
}

} // namespace

PluckTone PluckTone::read(Fields& fields) {
    return PluckTone(fields.number("brightness", 0.5, kUnit), fields.number("decay", 1.5, {0.05, 20.0}));
}

void PluckTone::play(Signal& out, std::size_t start, double frequency, double /*held*/, double gain, Rng& rng) const {
    Signal note(samplesFor(decay_));
    const double decay = kSixtyDecibels / decay_;
    // 1000 Hz gets 12 harmonics, 440 Hz is held to 16, and a pitch above 12000 Hz still keeps its
    // fundamental.
    const int count = std::clamp(static_cast<int>(kTopPartial / frequency), 1, 16);
    for (int k = 1; k <= count; ++k) {
        // With brightness 0, pow(0, 0) is 1, so the fundamental remains and the loop breaks at the
        // second harmonic.
        const double amplitude = std::pow(brightness_, k - 1) / k;
        if (amplitude < 1e-4) break;
        // The decay rate grows by half for each harmonic: the third gets 1 + 0.5 * 2, twice that
        // of the first.
        addPartial(note, Partial(k * frequency, amplitude, decay * (1.0 + 0.5 * (k - 1))));
    }
    // The finger leaving the string: a few milliseconds of soft noise.
    Signal touch = bandNoise(Timebase::plain(0.004), 300.0, 5000.0, rng);
    Envelope(0.0, 0.004, 0.004).apply(touch);
    mix(note, touch, 0, 0.08 * brightness_);
    // The exponential decay has only reached a thousandth by the end, so the last tenth is faded
    // to zero to avoid a click.
    Envelope(0.002, 0.1 * decay_, decay_).apply(note);
    mix(out, note, start, gain);
}

OrganTone OrganTone::read(Fields& fields) {
    return OrganTone(fields.numbers("harmonics", {1.0, 0.5, 0.25, 0.12, 0.06}, kUnit),
                     fields.number("breath", 0.05, kUnit), fields.number("attack", 0.08, kRamp),
                     fields.number("release", 0.25, kRamp));
}

OrganTone::OrganTone(std::vector<double> harmonics, double breath, double attack, double release)
    : harmonics_(std::move(harmonics)), breath_(breath), attack_(attack), release_(release) {}

Signal OrganTone::sustain(const Timebase& time, double frequency, Rng& rng) const {
    Signal out(time.length());
    // Only the fundamental is tuned. Its multiples then hold whole cycles in a loop as well, and
    // stay exactly harmonic.
    const double fundamental = time.tune(frequency);
    for (std::size_t k = 1; k <= harmonics_.size(); ++k) {
        const double partial = static_cast<double>(k) * fundamental;
        if (harmonics_[k - 1] > 0.0 && partial < kTopPartial) addPartial(out, Partial(partial, harmonics_[k - 1]));
    }
    if (breath_ > 0.0) mix(out, bandNoise(time, 500.0, 5000.0, rng), 0, breath_);
    return out;
}

void OrganTone::play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& rng) const {
    Signal note = sustain(Timebase::plain(held + release_), frequency, rng);
    Envelope(attack_, release_, held + release_).apply(note);
    mix(out, note, start, gain);
}

PadTone PadTone::read(Fields& fields) {
    return PadTone(fields.number("brightness", 0.4, kUnit), fields.number("attack", 0.5, kRamp),
                   fields.number("release", 1.0, kRamp));
}

void PadTone::play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& /*rng*/) const {
    Signal note(samplesFor(held + release_));
    // Seven cents either way: a slow shimmer, not a second pitch.
    const double spread = std::pow(2.0, 7.0 / 1200.0);
    // Each copy has half the amplitude, so a pair peaks at the level of one partial. At 440 Hz the
    // copies lie near 441.8 and 438.2 Hz and beat about 3.6 times a second.
    for (int k = 1; k <= 6; ++k) {
        const double amplitude = 0.5 * std::pow(brightness_, k - 1) / k;
        if (amplitude < 1e-4 || k * frequency >= kTopPartial) break;
        addPartial(note, Partial(k * frequency * spread, amplitude));
        addPartial(note, Partial(k * frequency / spread, amplitude));
    }
    Envelope(attack_, release_, held + release_).apply(note);
    mix(out, note, start, gain);
}

std::unique_ptr<Tone> readTone(std::string_view name, Fields& fields) {
    if (name == "pluck") return std::make_unique<PluckTone>(PluckTone::read(fields));
    if (name == "organ") return std::make_unique<OrganTone>(OrganTone::read(fields));
    if (name == "pad") return std::make_unique<PadTone>(PadTone::read(fields));
    // No setting has been read from fields at this point; the caller has to check for null and
    // report the name.
    return nullptr;
}

} // namespace soundgen
