/*
 * Parses a letter, one octave digit and at most one "s" on either side of the digit, then turns
 * the semitone count into Hz; a name that does not fit gives no value.
 */
#include "soundgen/note_names.hpp"

#include <array>
#include <cmath>

namespace soundgen {

namespace {

struct Letter {
    char name;
    int semitone;  // above C
    bool takesSharp;  // the game has no E or H sharp
};

constexpr std::array<Letter, 7> kLetters{{
    {'C', 0, true}, {'D', 2, true}, {'E', 4, false}, {'F', 5, true},
    {'G', 7, true}, {'A', 9, true}, {'H', 11, false},
}};

constexpr int kHighestOctave = 6;

} // namespace

std::optional<double> noteFrequency(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const Letter* letter = nullptr;
    for (const Letter& l : kLetters) {
        if (l.name == name[0]) letter = &l;
    }
    if (letter == nullptr) return std::nullopt;

    std::size_t i = 1;
    bool sharp = false;
    if (i < name.size() && name[i] == 's') {
        sharp = true;
        ++i;
    }
    if (i >= name.size() || name[i] < '0' || name[i] > '0' + kHighestOctave) return std::nullopt;
    const int octave = name[i] - '0';
    ++i;
    // Skipped once a sharp is set, so the second "s" of "Cs2s" is left over and fails the length
    // check.
    if (!sharp && i < name.size() && name[i] == 's') {
        sharp = true;
        ++i;
    }
    if (i != name.size() || (sharp && !letter->takesSharp)) return std::nullopt;

    // "C2s" gives 12 * (2 + 2 + 1) + 0 + 1 = 61, eight semitones below 69: about 277.2 Hz.
    const int midi = 12 * (octave + kOctaveOffset + 1) + letter->semitone + (sharp ? 1 : 0);
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace soundgen
