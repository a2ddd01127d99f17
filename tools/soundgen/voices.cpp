/*
 * Turns a definition's fields into sound, with one render function per voice and a table that
 * pairs names with functions. A renderer reads its fields first, sizes a buffer from the duration,
 * fills it from sines, noise or a tone object, and usually fades the ends last. The looping voices
 * take their length from a Timebase instead, so that the end can meet the start. No state is kept
 * between calls; variation comes from the caller's Rng, so changing the number or order of draws
 * changes the sound.
 */
#include "soundgen/voices.hpp"

#include "soundgen/tones.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr Range kUnit{0.0, 1.0};
// Values read with kShortSeconds include `decay` and `sweep`, which are divisors further down, so
// its lower end must stay above zero.
constexpr Range kSeconds{0.01, 30.0};
constexpr Range kShortSeconds{0.001, 5.0};
constexpr Range kHertz{20.0, 20000.0};
constexpr Range kSlowHertz{0.01, 20.0};

// Keep the size equal to the number of rows: too many rows fail to compile, but too few leave
// entries with a null render pointer.
constexpr std::array<Voice, 9> kVoices{{
    {"pluck", renderPluck},
    {"organ", renderOrgan},
    {"noise", renderNoise},
    {"pop", renderPop},
    {"click", renderClick},
    {"hum", renderHum},
    {"beep", renderBeep},
    {"music", renderMusic},
    {"melody", renderMusic},
}};

} // namespace

std::span<const Voice> voices() { return kVoices; }

Signal renderPluck(Fields& fields, Rng& rng) {
    const double frequency = fields.frequency("note");
    const PluckTone tone = PluckTone::read(fields);
    // The tone is read first because its tail is the default duration.
    const double duration = fields.number("duration", tone.tail(), kSeconds);
    Signal out(samplesFor(duration));
    tone.play(out, 0, frequency, duration, 1.0, rng);
    // A string cut short still ends without a click.
    Envelope(0.0, std::min(0.03, duration / 4), duration).apply(out);
    return out;
}

Signal renderOrgan(Fields& fields, Rng& rng) {
    const double frequency = fields.frequency("note");
    const double duration = fields.number("duration", 2.0, kSeconds);
    const bool loop = fields.flag("loop", false);
    const OrganTone tone = OrganTone::read(fields);
    // A loop returns here, before any time is set aside for a tail.
    if (loop) return tone.sustain(Timebase::loop(frequency, duration), frequency, rng);
    Signal out(samplesFor(duration));
    // The tail comes out of the duration: 2.0 s with a 0.5 s tail passes 1.5. A tail longer than
    // the duration passes 0, not a negative time.
    tone.play(out, 0, frequency, std::max(0.0, duration - tone.tail()), 1.0, rng);
    return out;
}

Signal renderNoise(Fields& fields, Rng& rng) {
    const double duration = fields.number("duration", 0.2, kShortSeconds);
    const double cutoff = fields.number("cutoff", 1800.0, kHertz);
    const double low = fields.number("low", 100.0, kHertz);
    const int bursts = fields.integer("bursts", 1, {1, 16});
    const double spacing = fields.number("spacing", 0.04, kShortSeconds);
    const double attack = fields.number("attack", 0.003, {0.0, 1.0});
    const double decay = fields.number("decay", 0.03, kShortSeconds);

    Signal envelope(samplesFor(duration));
    const std::size_t rise = samplesFor(attack);
    // Per-sample factor that brings a burst down to 1/e, about 37%, after `decay` seconds.
    const double fall = std::exp(-1.0 / (decay * kSampleRate));
    double at = 0.0;
    for (int b = 0; b < bursts; ++b) {
        // The first burst sets the time and level; the rest scatter a little.
        if (b > 0) at += spacing * (1.0 + 0.25 * rng.bipolar());
        double level = b == 0 ? 1.0 : 0.5 + 0.5 * rng.uniform();
        // Bursts add up where they overlap, and each runs to the end of the buffer. One that
        // starts past the end adds nothing.
        for (std::size_t i = samplesFor(at), n = 0; i < envelope.size(); ++i, ++n) {
            // With an attack of zero samples this branch is never taken, so there is no division
            // by zero. The level starts to fall only once the rise is over.
            if (n < rise) {
                envelope[i] += level * static_cast<double>(n) / static_cast<double>(rise);
            } else {
                envelope[i] += level;
                level *= fall;
            }
        }
    }
    // Two low-pass poles soften the top; taking away a lower low-pass
    // removes the rumble.
    Lowpass first(cutoff);
    Lowpass second(cutoff);
    Lowpass rumble(low);
    Signal out(envelope.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double soft = second.step(first.step(rng.bipolar() * envelope[i]));
        out[i] = soft - rumble.step(soft);
    }
    Envelope(0.0, std::min(0.005, duration / 4), duration).apply(out);
    return out;
}

Signal renderPop(Fields& fields, Rng& /*rng*/) {
    const double from = fields.frequency("from", 300.0);
    const double to = fields.frequency("to", 900.0);
    const double duration = fields.number("duration", 0.12, kShortSeconds);
    const double sweep = fields.number("sweep", duration / 2, kShortSeconds);

    // A bubble's pitch glides exponentially as it closes.
    Signal out(samplesFor(duration));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = std::sin(phase);
        // Stops at 1 when the sweep is over, so the pitch then holds at `to`. Halfway through a
        // sweep from 300 to 900 it is 300 * sqrt(3), about 520 Hz.
        const double t = std::min(1.0, static_cast<double>(i) / kSampleRate / sweep);
        // Phase is summed step by step because the frequency keeps changing; computing it from the
        // time alone would bend the glide. The wrap keeps it small and precise.
        phase = std::fmod(phase + 2.0 * std::numbers::pi * from * std::pow(to / from, t) / kSampleRate,
                          2.0 * std::numbers::pi);
    }
    Envelope(0.003, 0.7 * duration, duration).apply(out);
    return out;
}

Signal renderClick(Fields& fields, Rng& rng) {
    const double frequency = fields.frequency("note", 900.0);
    const double duration = fields.number("duration", 0.08, kShortSeconds);
    const double ring = fields.number("decay", 0.05, kShortSeconds);
    const double brightness = fields.number("brightness", 0.5, kUnit);

    // The modes of a free wooden bar: far from harmonic, which is what makes
    // it sound like wood and not like a string.
    constexpr std::array<double, 4> kModes{1.0, 2.756, 5.404, 8.933};
    Signal out(samplesFor(duration));
    double amplitude = 1.0;
    for (const double mode : kModes) {
        // Modes too high to be useful are left out: a 4000 Hz note keeps 4000 and 11024 but drops
        // 21616 and above.
        if (mode * frequency < 18000.0) {
            Partial p(mode * frequency, amplitude, kSixtyDecibels / ring * std::sqrt(mode));
            for (double& s : out) s += p.next();
        }
        // At brightness 0.5 the modes start at 1, 0.3, 0.09 and 0.027. At 0 only the first sounds,
        // and the tick below is silent too.
        amplitude *= 0.6 * brightness;
    }
    Signal tick = bandNoise(Timebase::plain(0.002), 2000.0, 10000.0, rng);
    Envelope(0.0, 0.002, 0.002).apply(tick);
    mix(out, tick, 0, 0.3 * brightness);
    Envelope(0.0003, std::min(0.003, duration / 4), duration).apply(out);
    return out;
}

Signal renderHum(Fields& fields, Rng& rng) {
    const double frequency = fields.frequency("note", 55.0);
    const double duration = fields.number("duration", 4.0, kSeconds);
    const bool loop = fields.flag("loop", false);
    const double beat = fields.number("beat", 0.5, kSlowHertz);
    const double wobble = fields.number("wobble", 0.3, kUnit);
    const double rate = fields.number("rate", 0.25, kSlowHertz);
    const double brightness = fields.number("brightness", 0.5, kUnit);
    const double rumble = fields.number("rumble", 0.1, kUnit);

    // Pitch, beat, wobble and rumble must all use this one timebase, or a loop would jump at the
    // seam.
    const Timebase time = loop ? Timebase::loop(frequency, duration) : Timebase::plain(duration);
    const double fundamental = time.tune(frequency);
    // Each harmonic beats against a twin `beat` Hz above it; in a loop the
    // beat and the wobble are tuned to whole cycles as well.
    const double twin = time.tune(beat);
    Signal out(time.length());
    double amplitude = 1.0;
    for (int k = 1; k <= 5 && k * fundamental < 2000.0; ++k) {
        Partial low(k * fundamental, amplitude);
        // The twin is weaker, so a beat dips without cancelling: the pair swings between 1.6 and
        // 0.4 of the amplitude.
        Partial high(k * fundamental + twin, 0.6 * amplitude);
        for (double& s : out) s += low.next() + high.next();
        amplitude *= brightness;
    }
    Partial swell(time.tune(rate), 1.0);
    // The gain only goes down from 1: a wobble of 0.3 moves it between 0.7 and 1.
    for (double& s : out) s *= 1.0 - 0.5 * wobble * (1.0 + swell.next());
    // Mixed in after the wobble, so the rumble stays steady.
    if (rumble > 0.0) mix(out, bandNoise(time, 30.0, 200.0, rng), 0, rumble);
    if (!loop) Envelope(std::min(0.5, duration / 4), std::min(0.5, duration / 4), duration).apply(out);
    return out;
}

Signal renderBeep(Fields& fields, Rng& /*rng*/) {
    const double frequency = fields.frequency("note", 1000.0);
    const double length = fields.number("length", 0.12, kShortSeconds);
    const double period = fields.number("period", 1.0, kShortSeconds);
    const int count = fields.integer("count", 1, {1, 64});
    // The dereference relies on the default count being 1: a higher count can only come from a
    // field that is present.
    if (count > 1 && length >= period) fields.fail(*fields.find("count"), "repeated beeps need a period longer than their length");

    Signal beep(samplesFor(length));
    Partial tone(frequency, 1.0);
    for (double& s : beep) s = tone.next();
    Envelope(0.005, 0.005, length).apply(beep);

    // Repeated beeps fill whole periods, so the file can also loop.
    Signal out(count == 1 ? beep.size() : samplesFor(count * period));
    // Three beeps with a period of 1 s start at 0, 1 and 2 s.
    for (int i = 0; i < count; ++i) mix(out, beep, samplesFor(i * period), 1.0);
    return out;
}

} // namespace soundgen
