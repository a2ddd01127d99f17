#pragma once
// The device every AudioSource of the process plays through. Until the app
// chooses one it is the null device, so tests need no set-up.

#include "platform/audio/audio_device.hpp"

namespace tavi::Audio {

AudioDevice& device();
// nullptr puts the null device back. The listener volume carries over.
// Sources playing on the old device fall silent.
void setDevice(std::unique_ptr<AudioDevice> device);

} // namespace tavi::Audio
