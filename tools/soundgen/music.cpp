/*
 * Reads the head and all tracks first, then plays their notes into one shared signal, whose size
 * depends on the longest score and the longest tail. The notes draw their noise from one Rng in
 * track and note order, so changing that order can change the samples.
 */
#include "soundgen/score.hpp"
#include "soundgen/tones.hpp"
#include "soundgen/voices.hpp"

#include <algorithm>

namespace soundgen {

namespace {

struct Track {
    std::unique_ptr<Tone> tone;
    double gain;
    Score score;
};

Track readTrack(Fields& fields) {
    const Entry& start = fields.require("track");
    std::unique_ptr<Tone> tone = readTone(start.value, fields);
    if (!tone) fields.fail(start, "unknown instrument '" + start.value + "' (pluck, organ or pad)");
    Track track{std::move(tone), fields.number("level", 1.0, {0.0, 1.0}), Score(fields.number("step", 1.0, Score::kBeats))};
    for (const Entry* line : fields.every("notes")) track.score.append(fields, *line);
    // A track of rests alone has a length but no notes, so it fails here too.
    if (track.score.notes().empty()) fields.fail(start, "the track has no notes");
    fields.finish("a " + start.value + " track");
    return track;
}

} // namespace

Signal renderMusic(Fields& fields, Rng& rng) {
    const double tempo = fields.number("tempo", 90.0, {20.0, 300.0});
    const bool loop = fields.flag("loop", false);
    std::vector<Track> tracks;
    for (Fields& section : fields.tracks()) tracks.push_back(readTrack(section));
    if (tracks.empty()) fields.definition().failMissing("track");

    const double beatSeconds = 60.0 / tempo;
    double beats = 0.0;
    double tail = 0.0;
    for (const Track& t : tracks) {
        beats = std::max(beats, t.score.beats());
        tail = std::max(tail, t.tone->tail());
    }
    // Four beats at tempo 90 give 4 * 60 / 90 * 44100 = 117600 samples; a tail of 1.5 seconds adds
    // 66150 below.
    const std::size_t length = samplesFor(beats * beatSeconds);
    Signal out(length + samplesFor(tail) + 1);
    for (const Track& t : tracks) {
        for (const Score::Note& note : t.score.notes()) {
            for (const double frequency : note.frequencies) {
                t.tone->play(out, samplesFor(note.beat * beatSeconds), frequency, note.beats * beatSeconds, t.gain, rng);
            }
        }
    }
    if (loop) {
        // What rings on past the end sounds again at the start, as it will
        // when the game plays the loop once more.
        for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
        // The tail must be folded in before this cut. The modulo above also wraps a tail longer
        // than the loop itself.
        out.resize(length);
    }
    return out;
}

} // namespace soundgen
