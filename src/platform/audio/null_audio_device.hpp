#pragma once
// The silent device of headless runs and tests. A voice advances with game
// time (never the wall clock), so playing state is the same on every run.

#include "platform/audio/audio_device.hpp"

#include <map>
#include <vector>

namespace tavi {

class NullAudioDevice final : public AudioDevice {
public:
    VoiceId play(const AudioClipRef& clip, const VoiceSettings& settings) override;
    void stop(VoiceId voice) override;
    void configure(VoiceId voice, const VoiceSettings& settings) override;
    bool isPlaying(VoiceId voice) const override;
    float position(VoiceId voice) const override;
    void setListenerGain(float gain) override { listenerGain_ = gain; }

    // The gain each playing voice would be heard at (its own times the
    // listener's), in the order the voices were started.
    std::vector<float> playingGains() const;

private:
    struct Voice {
        AudioClipRef clip;
        VoiceSettings settings;
        // Seconds into the clip at game time `since`. Each change of settings
        // starts a new stretch, so a pitch change holds from then on.
        double offset = 0;
        double since = 0;
    };

    // Seconds into the clip now; a loop counts on past the clip's end.
    double travelled(const Voice& v) const;
    // The same, wrapped for loops.
    double intoClip(const Voice& v) const;
    bool ended(const Voice& v) const;
    // The voice while it plays, else nullptr.
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::map<VoiceId, Voice> voices_;
    float listenerGain_ = 1;
};

} // namespace tavi
