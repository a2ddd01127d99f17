#pragma once
// The pieces every voice is built from. Only +, * and a few libm calls at
// set-up, in double precision: the same result from every compiler.

#include "soundgen/rng.hpp"

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
// ln(1000): a decay rate of this / t falls by 60 dB in t seconds.
constexpr double kSixtyDecibels = 6.907755278982137;

// Samples in full scale [-1, 1] before the final level is applied.
using Signal = std::vector<double>;

std::size_t samplesFor(double seconds);

// A sine from phase zero, fading exponentially. Stepped by a rotation, so a
// long chord costs no sine calls per sample.
class Partial {
public:
    // decay: amplitude falls by e every 1/decay seconds; 0 holds it.
    Partial(double frequency, double amplitude, double decay = 0.0);
    double next() {
        const double out = amplitude_ * sin_;
        const double c = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = c;
        amplitude_ *= damping_;
        return out;
    }

private:
    double cos_ = 1.0;
    double sin_ = 0.0;
    double stepCos_;
    double stepSin_;
    double amplitude_;
    double damping_;
};

// One-pole low-pass.
class Lowpass {
public:
    explicit Lowpass(double cutoff);
    double step(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0.0;
};

// Raised-cosine rise over `attack` seconds, full level until `release`
// seconds before `length`, then a raised-cosine fall to zero at `length`.
class Envelope {
public:
    Envelope(double attack, double release, double length);
    // Multiplies signal[start ...] by the envelope; samples beyond its length are zeroed.
    void apply(Signal& signal, std::size_t start = 0) const;

private:
    std::size_t attack_;
    std::size_t release_;
    std::size_t length_;
};

// How long a sustained sound is and how its partials are tuned. A loop holds
// a whole number of cycles of every partial, so its last sample leads into
// its first as it would into the next period: no fade is needed at the seam.
class Timebase {
public:
    static Timebase plain(double seconds);
    // Whole periods of `fundamental`, as near to `seconds` as that allows.
    static Timebase loop(double fundamental, double seconds);

    std::size_t length() const { return length_; }
    bool looping() const { return looping_; }
    // The nearest frequency with a whole number (at least one) of cycles in
    // the loop; a plain stretch keeps it as it is.
    double tune(double frequency) const;

private:
    Timebase(std::size_t length, bool looping) : length_(length), looping_(looping) {}
    std::size_t length_;
    bool looping_;
};

// White noise band-passed between `low` and `high` Hz, as loud (RMS) as a
// unit sine. In a loop the filters have already gone round once, so the end
// joins the start.
Signal bandNoise(const Timebase& time, double low, double high, Rng& rng);

// Adds other * gain into signal from start on, as far as signal reaches.
void mix(Signal& signal, const Signal& other, std::size_t start, double gain);

} // namespace soundgen
