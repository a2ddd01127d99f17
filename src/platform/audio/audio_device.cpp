/*
 * Chooses the device to play through, falling back to the silent one so that callers always get a
 * device, and numbers the voices of every device.
 */
#include "platform/audio/audio_device.hpp"

#include "platform/audio/null_audio_device.hpp"
#include "platform/audio/openal_device.hpp"
#include "platform/log.hpp"

namespace tavi {

std::unique_ptr<AudioDevice> AudioDevice::open(bool headless) {
    if (!headless) {
        if (auto device = OpenAlDevice::open()) return device;
        Log::warning("audio: no sound device, running silent");
    }
    return std::make_unique<NullAudioDevice>();
}

// Counts up from kNoVoice (0), so the first id is 1. The counter is shared by all devices, which
// keeps an id from an old device from matching a voice on a new one.
AudioDevice::VoiceId AudioDevice::newVoiceId() {
    static VoiceId last = kNoVoice;
    return ++last;
}

} // namespace tavi
