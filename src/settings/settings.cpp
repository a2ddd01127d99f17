/*
 * Keeps the player's settings as integers in GameProgressRecord and passes them on to the sound,
 * text, motion and window code. Volumes and text size are read from the record on each call and
 * brought into range there, so a bad saved value goes no further. A setter saves first and then
 * updates the part that holds its own copy; apply() does that second step for the saved values
 * together.
 */
#include "settings/settings.hpp"

#include "effects/pulse.hpp"
#include "progress/game_progress_record.hpp"
#include "progress/progress_keys.hpp"

#include "platform/application.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <string>

namespace tavi::Settings {
namespace {

constexpr int kFullVolume = 100;
bool captionsForced = false;

// A volume never saved reads as 100. A saved 130 also gives 100, and a saved -5 gives 0.
int savedPercent(const char* key) {
    return std::clamp(GameProgressRecord::GetInt(key, kFullVolume), 0, kFullVolume);
}

// Exactly 1 counts as on; any other number is off.
bool savedFlag(const char* key) {
    return GameProgressRecord::GetInt(key) == 1;
}

// Saved at once: a setting is not progress that waits for the next save.
void save(const char* key, int value) {
    GameProgressRecord::SetInt(key, value);
    GameProgressRecord::SaveNewProgress();
}

float share(int percent) {
    // Converted before dividing: 50 gives 0.5, where whole-number division would give 0.
    return static_cast<float>(percent) / kFullVolume;
}

// Clamped before saving, so the record and the listener get the same value.
void setVolume(const char* key, SoundKind kind, int percent) {
    percent = std::clamp(percent, 0, kFullVolume);
    save(key, percent);
    AudioListener::setKindVolume(kind, share(percent));
}

} // namespace

int musicVolume() {
    return savedPercent(ProgressKeys::kMusicVolume);
}

void setMusicVolume(int percent) {
    setVolume(ProgressKeys::kMusicVolume, SoundKind::Music, percent);
}

int effectsVolume() {
    return savedPercent(ProgressKeys::kEffectsVolume);
}

void setEffectsVolume(int percent) {
    setVolume(ProgressKeys::kEffectsVolume, SoundKind::Effects, percent);
}

TextSize textSize() {
    const int saved = GameProgressRecord::GetInt(ProgressKeys::kTextSize);
    // The result indexes kTextScales in apply(), so a saved number outside the table must not get
    // through.
    return saved >= 0 && saved < static_cast<int>(kTextScales.size()) ? static_cast<TextSize>(saved)
                                                                       : TextSize::Normal;
}

void setTextSize(TextSize size) {
    save(ProgressKeys::kTextSize, static_cast<int>(size));
    Text::setSizeScale(kTextScales[static_cast<std::size_t>(size)]);
}

// The order decides. Forcing wins; then a choice the player made, even "off"; only without one do
// muted audio or an effects volume of 0 turn captions on. So with effects at 0 and a saved 0 for
// captions, they stay off.
bool captions() {
    if (captionsForced) return true;
    if (GameProgressRecord::HasKey(ProgressKeys::kCaptions)) return savedFlag(ProgressKeys::kCaptions);
    return savedFlag(ProgressKeys::kMuteAudio) || effectsVolume() == 0;
}

void setCaptions(bool on) {
    save(ProgressKeys::kCaptions, on ? 1 : 0);
}

// Held in memory and not saved; while it is set, setCaptions(false) is stored but captions() still
// answers true.
void forceCaptions(bool forced) {
    captionsForced = forced;
}

namespace {
// Calmer, not still: a breathing thing that stops dead looks broken.
constexpr float kCalmSwing = 0.3f;
void applyMotion() {
    Pulse::strength = reduceMotion() ? kCalmSwing : 1.0f;
}
} // namespace

bool reduceMotion() {
    return savedFlag(ProgressKeys::kReduceMotion);
}

void setReduceMotion(bool on) {
    save(ProgressKeys::kReduceMotion, on ? 1 : 0);
    // Must follow save(), because applyMotion() reads the flag back from the record.
    applyMotion();
}

// Asks for the window's present state, which can differ from the saved choice.
bool fullscreen() {
    return Application::fullscreen();
}

void setFullscreen(bool on) {
    save(ProgressKeys::kFullscreen, on ? 1 : 0);
    Application::setFullscreen(on);
}

// Captions need no step here, since captions() reads the record each time it is asked.
void apply() {
    applyMotion();
    AudioListener::setKindVolume(SoundKind::Music, share(musicVolume()));
    AudioListener::setKindVolume(SoundKind::Effects, share(effectsVolume()));
    Text::setSizeScale(kTextScales[static_cast<std::size_t>(textSize())]);
    // Only a choice made in the game overrides how the window was opened.
    if (GameProgressRecord::HasKey(ProgressKeys::kFullscreen))
        Application::setFullscreen(savedFlag(ProgressKeys::kFullscreen));
}

} // namespace tavi::Settings
