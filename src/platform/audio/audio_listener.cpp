/*
 * Stores the overall volume and one volume per kind of sound, and passes each change on to what is
 * already sounding. The two travel differently: the overall volume goes to the device as its
 * listener gain, while a kind's volume is part of each source's own gain, so every source has to
 * hand its settings over again.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/class_state.hpp"

#include <algorithm>
#include <array>

namespace tavi::AudioListener {
namespace {
float listenerVolume = 1;
// Indexed by the value of SoundKind, so a new kind needs an entry here and a line in the reset
// below.
std::array<float, 2> kindVolumes{1, 1};
// Goes through the setters rather than the variables, so the device and existing sources hear of
// the reset too.
const ClassStateReset reset{[] {
    setVolume(1);
    setKindVolume(SoundKind::Effects, 1);
    setKindVolume(SoundKind::Music, 1);
}};
} // namespace

float volume() {
    return listenerVolume;
}

void setVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::device().setListenerGain(listenerVolume);
}

float kindVolume(SoundKind kind) {
    return kindVolumes[static_cast<std::size_t>(kind)];
}

void setKindVolume(SoundKind kind, float volume) {
    kindVolumes[static_cast<std::size_t>(kind)] = std::clamp(volume, 0.0f, 1.0f);
    AudioSource::reconfigureAll();
}

} // namespace tavi::AudioListener
