#pragma once
// The instruments: each adds one note of a given pitch into a signal. The
// pluck and organ voices play a single note of theirs; music tracks play
// many.

#include "soundgen/fields.hpp"
#include "soundgen/signal.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace soundgen {

class Tone {
public:
    virtual ~Tone() = default;
    // Adds a note starting at sample `start` and let go after `held`
    // seconds; whatever falls beyond the end of `out` is dropped.
    virtual void play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& rng) const = 0;
    // Seconds a note still sounds after it is let go.
    virtual double tail() const = 0;
};

// A plucked string: harmonics that die away, the higher ones sooner. It
// rings for its decay time whatever the note's length.
class PluckTone final : public Tone {
public:
    // brightness (0 = a bare sine), decay (seconds to fall by 60 dB)
    static PluckTone read(Fields& fields);
    PluckTone(double brightness, double decay) : brightness_(brightness), decay_(decay) {}

    void play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& rng) const override;
    double tail() const override { return decay_; }

private:
    double brightness_;
    double decay_;
};

// A pipe: steady harmonics and a little breath noise.
class OrganTone final : public Tone {
public:
    // harmonics (amplitudes of harmonic 1, 2, ...), breath, attack, release
    static OrganTone read(Fields& fields);
    OrganTone(std::vector<double> harmonics, double breath, double attack, double release);

    // The steady sound without attack or release; a looping timebase gives
    // a seamless loop.
    Signal sustain(const Timebase& time, double frequency, Rng& rng) const;
    void play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& rng) const override;
    double tail() const override { return release_; }

private:
    std::vector<double> harmonics_;
    double breath_;
    double attack_;
    double release_;
};

// A soft pad: a few mellow harmonics doubled by a slightly detuned copy,
// with slow swells.
class PadTone final : public Tone {
public:
    // brightness, attack, release
    static PadTone read(Fields& fields);
    PadTone(double brightness, double attack, double release)
        : brightness_(brightness), attack_(attack), release_(release) {}

    void play(Signal& out, std::size_t start, double frequency, double held, double gain, Rng& rng) const override;
    double tail() const override { return release_; }

private:
    double brightness_;
    double attack_;
    double release_;
};

// The instrument called `name` ("pluck", "organ", "pad") with its settings
// read from `fields`, or none for another name.
std::unique_ptr<Tone> readTone(std::string_view name, Fields& fields);

} // namespace soundgen
