#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio.hpp"
#include "platform/class_state.hpp"

#include <algorithm>

namespace tavi::AudioListener {
namespace {
float listenerVolume = 1;
const ClassStateReset reset{[] { setVolume(1); }};
} // namespace

float volume() {
    return listenerVolume;
}

void setVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::device().setListenerGain(listenerVolume);
}

} // namespace tavi::AudioListener
