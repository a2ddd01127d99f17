/*
 * Supplies the signal arithmetic the instruments build on: sample counts, oscillator and filter
 * coefficients, fades, loop lengths and noise. For a seamless loop the same Timebase has to set
 * the buffer length, tune the partials and be passed to bandNoise().
 */
#include "soundgen/signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double rise(std::size_t i, std::size_t count) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
}

} // namespace

std::size_t samplesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

Partial::Partial(double frequency, double amplitude, double decay)
    : stepCos_(std::cos(kTwoPi * frequency / kSampleRate)),
      stepSin_(std::sin(kTwoPi * frequency / kSampleRate)),
      amplitude_(amplitude),
      damping_(std::exp(-decay / kSampleRate)) {}

Lowpass::Lowpass(double cutoff) : a_(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate)) {}

Envelope::Envelope(double attack, double release, double length)
    : attack_(samplesFor(attack)), release_(samplesFor(release)), length_(samplesFor(length)) {}

void Envelope::apply(Signal& signal, std::size_t start) const {
    for (std::size_t i = 0; start + i < signal.size(); ++i) {
        double gain = 1.0;
        if (i >= length_) {
            gain = 0.0;
        } else {
            if (i < attack_) gain *= rise(i, attack_);
            // With a release of 4 samples, the last four get rise(3, 4) = 0.85 down to rise(0, 4)
            // = 0. Attack and release multiply, so they may overlap in a short note.
            const std::size_t left = length_ - i;  // 1 on the last sample
            if (left <= release_) gain *= rise(left - 1, release_);
        }
        signal[start + i] *= gain;
    }
}

Timebase Timebase::plain(double seconds) { return Timebase(samplesFor(seconds), false); }

Timebase Timebase::loop(double fundamental, double seconds) {
    // 65.4 Hz for 1 second gives 65 periods, and 65 * 44100 / 65.4 rounds to 43830 samples.
    const double periods = std::max(1.0, std::round(seconds * fundamental));
    return Timebase(static_cast<std::size_t>(std::llround(periods * kSampleRate / fundamental)), true);
}

double Timebase::tune(double frequency) const {
    if (!looping_) return frequency;
    const double span = static_cast<double>(length_) / kSampleRate;
    // A loop length rounded to whole samples shifts the pitch slightly: 65 cycles in 43830 samples
    // are 65.4004 Hz, not 65.4. The minimum of one cycle keeps a very low partial from becoming 0
    // Hz, which is silence.
    return std::max(1.0, std::round(frequency * span)) / span;
}

Signal bandNoise(const Timebase& time, double low, double high, Rng& rng) {
    Signal white(time.length());
    for (double& s : white) s = rng.bipolar();
    // Two poles above: one alone lets through as much hiss as band.
    Lowpass upper(high);
    Lowpass upper2(high);
    Lowpass lower(low);
    const auto band = [&](double s) {
        const double top = upper2.step(upper.step(s));
        return top - lower.step(top);
    };
    // This pass only brings the filters to the state they have at the loop's end, so the second
    // pass must reuse the same white samples, not draw new ones.
    if (time.looping()) {
        for (const double s : white) band(s);
    }
    Signal out(white.size());
    double power = 0.0;
    for (std::size_t i = 0; i < white.size(); ++i) {
        out[i] = band(white[i]);
        power += out[i] * out[i];
    }
    // The target mean square is 0.5, that of a unit sine. An empty or all-zero signal would divide
    // by zero.
    if (power > 0.0) {
        const double gain = std::sqrt(0.5 * static_cast<double>(out.size()) / power);
        for (double& s : out) s *= gain;
    }
    return out;
}

void mix(Signal& signal, const Signal& other, std::size_t start, double gain) {
    for (std::size_t i = 0; i < other.size() && start + i < signal.size(); ++i) signal[start + i] += gain * other[i];
}

} // namespace soundgen
