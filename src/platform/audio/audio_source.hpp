#pragma once
// A component that plays clips: one clip of its own, started with play(),
// and any number of one-shots laid over it. It plays only while live
// (enabled on an active object); becoming not live stops everything.

#include "platform/audio/audio_device.hpp"
#include "platform/audio/audio_listener.hpp"
#include "platform/component.hpp"

#include <vector>

namespace tavi {

class AudioSource : public Component {
public:
    // Keeps OpenAL's pitch positive.
    static constexpr float kMinPitch = 0.01f;

    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Music or an effect: the listener's volume for that kind scales it.
    // Set before the source plays (the scene file's "kind").
    SoundKind kind = SoundKind::Effects;
    // Every source hands its settings to its voices again (a kind's volume changed).
    static void reconfigureAll();

    const AudioClipRef& clip() const { return clip_; }
    // A different clip stops the one playing; one-shots go on.
    void setClip(AudioClipRef clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; heard at once, one-shots included.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Speed and pitch together: a clip lasts length / pitch. Heard at once.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Play the clip each time the source becomes live, the scene's start included.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // The clip from its beginning, whether it was playing or not. Ignored
    // while the source is not live, as the sound would never be stopped.
    void play();
    // The clip and every one-shot.
    void stop();
    // The clip or a one-shot is still sounding.
    bool isPlaying() const;
    // clip over whatever plays, at volume × volumeScale; does not change clip().
    void playOneShot(AudioClipRef clip, float volumeScale = 1);
    // Seconds into the clip; 0 when it is not playing.
    float time() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct OneShot {
        AudioDevice::VoiceId voice;
        float volumeScale;
    };

    AudioDevice::VoiceSettings settings(float volumeScale, bool loop) const;
    // Hands changed settings to the voices already playing.
    void reconfigure();

    AudioClipRef clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioDevice::VoiceId voice_ = AudioDevice::kNoVoice;
    std::vector<OneShot> oneShots_;
};

} // namespace tavi
