#pragma once
// The player's settings: the volume of the music and of the effects, the
// text size, captions for sounds, reduced motion and fullscreen. They live
// in the progress store under ProgressKeys::kSettingsKeys (a new game keeps
// them) and are applied to the sound, the text and the window by apply(),
// which every scene with the settings page runs as it opens.

#include <array>

namespace tavi::Settings {

enum class TextSize { Normal = 0, Large = 1, Larger = 2 };
// The font size multiplier of each text size.
inline constexpr std::array<float, 3> kTextScales{1.0f, 1.2f, 1.4f};

// In percent, 0 to 100; 100 until the player moves the slider.
int musicVolume();
void setMusicVolume(int percent);
int effectsVolume();
void setEffectsVolume(int percent);

TextSize textSize();
void setTextSize(TextSize size);

// Captions for the sounds that tell something. Until the player chooses,
// they are on while the effects cannot be heard (the sound is off or the
// effects' volume is 0). forceCaptions (--captions) keeps them on.
bool captions();
void setCaptions(bool on);
void forceCaptions(bool forced);

// No camera shake, and calmer pulsing and trembling.
bool reduceMotion();
void setReduceMotion(bool on);

bool fullscreen();
void setFullscreen(bool on);

// Hands every saved setting to the sound, the text and the window.
void apply();

} // namespace tavi::Settings
