#pragma once
// The ear of the game: one volume over every sound (0 mutes). It lasts for
// the running game across scenes; a new Engine puts it back to 1.

namespace tavi::AudioListener {

float volume();
// Clamped to 0..1.
void setVolume(float volume);

} // namespace tavi::AudioListener
