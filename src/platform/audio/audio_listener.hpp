#pragma once
// The ear of the game: one volume over every sound (0 mutes), and a volume
// for each kind of sound (music, effects) under it. They last for the
// running game across scenes; a new Engine puts them back to 1.

namespace tavi {
enum class SoundKind { Effects, Music };
}

namespace tavi::AudioListener {

float volume();
// Clamped to 0..1.
void setVolume(float volume);

// The share of every source of that kind; heard at once.
float kindVolume(SoundKind kind);
// Clamped to 0..1.
void setKindVolume(SoundKind kind, float volume);

} // namespace tavi::AudioListener
