#pragma once
// Where sounds go. A voice is one playback of a clip; AudioSource starts and
// steers voices, the device mixes them. Two devices: OpenAlDevice plays to
// the sound card, NullAudioDevice plays nothing but keeps the same state.

#include "platform/audio/audio_clip.hpp"

#include <cstdint>
#include <memory>

namespace tavi {

class AudioDevice {
public:
    // Unique within the process, so an id kept past a device change or the
    // end of its voice names nothing.
    using VoiceId = std::uint64_t;
    static constexpr VoiceId kNoVoice = 0;

    struct VoiceSettings {
        // The source's gain; the device multiplies in the listener's.
        float gain = 1;
        // Positive.
        float pitch = 1;
        bool loop = false;
    };

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Headless: the null device. Otherwise OpenAL on the default output, or,
    // when none can be opened, the null device and one line in the log.
    static std::unique_ptr<AudioDevice> open(bool headless);

    // Starts clip from its beginning; kNoVoice when it cannot be played.
    virtual VoiceId play(const AudioClipRef& clip, const VoiceSettings& settings) = 0;
    // Ids of voices that ended, or were never started, are ignored.
    virtual void stop(VoiceId voice) = 0;
    virtual void configure(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 once the voice has ended.
    virtual float position(VoiceId voice) const = 0;
    virtual void setListenerGain(float gain) = 0;

protected:
    static VoiceId newVoiceId();
};

} // namespace tavi
