#pragma once
// The sound card, through OpenAL Soft. Each clip is uploaded once into a
// buffer; playback sources are kept in a pool and handed to voices as they
// start.

#include "platform/audio/audio_device.hpp"

#include <map>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace tavi {

class OpenAlDevice final : public AudioDevice {
public:
    // The default output, or nullptr when no device can be opened.
    static std::unique_ptr<OpenAlDevice> open();
    ~OpenAlDevice() override;

    VoiceId play(const AudioClipRef& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void configure(VoiceId voice, const VoiceSettings& settings) override;
    bool isPlaying(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override;

private:
    struct Voice {
        unsigned source;
        // Keeps the clip, and so its buffer, while the source reads it.
        AudioClipRef clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name;
    };

    OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context);

    // OpenAL calls go to the current context of the process; two devices
    // may be alive while one replaces the other.
    void use() const;
    // Sources of voices that have ended go back to the pool; buffers of
    // clips nobody holds any more are freed.
    void reclaim();
    unsigned takeSource();
    unsigned bufferFor(const AudioClipRef& clip);
    void release(std::map<VoiceId, Voice>::iterator voice);
    const Voice* find(VoiceId voice) const;

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::map<VoiceId, Voice> voices_;
    std::vector<unsigned> idleSources_;
    std::map<const AudioClip*, Buffer> buffers_;
};

} // namespace tavi
