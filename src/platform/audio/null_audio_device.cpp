/*
 * Simulates playback by arithmetic on game time, without making a sound. Each voice stores a
 * position and the moment it was true, and everything else, such as the present position or
 * whether the clip has ended, is worked out from these when asked. No update step is needed, and
 * voices stand still while game time does. Ended voices stay in the map until the next play() but
 * are treated as gone.
 */
#include "platform/audio/null_audio_device.hpp"

#include "platform/time.hpp"

#include <cmath>
#include <utility>

namespace tavi {
namespace {
double now() {
    return Time::state().time;
}
} // namespace

AudioDevice::VoiceId NullAudioDevice::play(const AudioClipRef& clip,
                                           const VoiceSettings& settings) {
    if (!clip) return kNoVoice;
    // Clears out ended voices, which nothing else removes unless they are stopped.
    std::erase_if(voices_, [this](const auto& entry) { return ended(entry.second); });
    const VoiceId id = newVoiceId();
    voices_.emplace(id, Voice{clip, settings, 0, now()});
    return id;
}

void NullAudioDevice::stop(VoiceId voice) {
    voices_.erase(voice);
}

// The position reached so far is fixed with the old pitch and loop flag before the new settings
// are stored; the other order would apply the new pitch to time already played.
void NullAudioDevice::configure(VoiceId voice, const VoiceSettings& settings) {
    Voice* v = find(voice);
    if (!v) return;
    // A loop that is let go finishes the pass it is in.
    v->offset = intoClip(*v);
    v->since = now();
    v->settings = settings;
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

float NullAudioDevice::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? static_cast<float>(intoClip(*v)) : 0;
}

std::vector<float> NullAudioDevice::playingGains() const {
    std::vector<float> gains;
    for (const auto& [id, v] : voices_)
        if (!ended(v)) gains.push_back(v.settings.gain * listenerGain_);
    return gains;
}

// From offset 1, two seconds at pitch 1.5 lead to 1 + 2 × 1.5 = 4.
double NullAudioDevice::travelled(const Voice& v) const {
    return v.offset + (now() - v.since) * v.settings.pitch;
}

// A loop 7 seconds along in a 3 second clip is at 1. An empty clip skips fmod, which would give
// NaN for a length of 0.
double NullAudioDevice::intoClip(const Voice& v) const {
    const double length = v.clip->length();
    return v.settings.loop && length > 0 ? std::fmod(travelled(v), length) : travelled(v);
}

// Loops end only by stop() or by losing their loop flag; an empty clip that does not loop has
// ended at once.
bool NullAudioDevice::ended(const Voice& v) const {
    return !v.settings.loop && travelled(v) >= v.clip->length();
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && !ended(it->second) ? &it->second : nullptr;
}

} // namespace tavi
