#pragma once
// Pitch names as the game writes them: German letters (H is B natural), the
// game's octave number and an optional sharp "s" after the octave ("C2s",
// as in the game's Notes) or after the letter ("Cs2"). The game's octave n
// sounds as scientific octave n + 2, so the harp's H1 ... C3s are B3 ... C#5.
// Equal temperament, A2 (scientific A4) = 440 Hz.

#include <optional>
#include <string_view>

namespace soundgen {

// Scientific octave = game octave + this.
constexpr int kOctaveOffset = 2;

// The frequency in Hz, or none for a name that is not one of ours.
std::optional<double> noteFrequency(std::string_view name);

} // namespace soundgen
