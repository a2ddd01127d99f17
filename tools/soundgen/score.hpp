#pragma once
// The notes of one music track, laid end to end. A `notes` line holds items
// separated by spaces: "C2" (one note of the track's step), "C2:2" (two
// beats), "C2+D2s+G2:4" (a chord) and "-:1" (a rest).

#include "soundgen/fields.hpp"

#include <vector>

namespace soundgen {

class Score {
public:
    struct Note {
        double beat;  // where it starts
        double beats;  // how long it is held
        std::vector<double> frequencies;  // several for a chord
    };

    // The lengths an item may have, in beats.
    static constexpr Range kBeats{1.0 / 64, 64.0};

    // step: the beats of an item that gives no length.
    explicit Score(double step) : step_(step) {}

    // Appends the items of one `notes` entry; a bad item is an error naming
    // the entry's line.
    void append(const Fields& fields, const Entry& entry);

    const std::vector<Note>& notes() const { return notes_; }
    // The length of the whole track, rests included.
    double beats() const { return beats_; }

private:
    double step_;
    double beats_ = 0.0;
    std::vector<Note> notes_;
};

} // namespace soundgen
