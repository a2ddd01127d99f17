/*
 * Keeps the process's one audio device in a single slot that callers reach by reference. current()
 * returns the owning pointer itself, so setDevice() can replace what device() hands out, and a
 * null argument is turned into a silent device so that the slot stays filled.
 */
#include "platform/audio/audio.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/null_audio_device.hpp"

namespace tavi::Audio {
namespace {
std::unique_ptr<AudioDevice>& current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}
} // namespace

AudioDevice& device() {
    return *current();
}

// A reference obtained from device() before this call must not be used after it, because the
// assignment destroys the old device.
void setDevice(std::unique_ptr<AudioDevice> device) {
    current() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The new device has not been told the volume set earlier, so it gets it here.
    current()->setListenerGain(AudioListener::volume());
}

} // namespace tavi::Audio
