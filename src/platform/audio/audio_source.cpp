/*
 * Turns a component's clip, volume, pitch and loop flag into voices on the current audio device. A
 * source remembers one voice for its own clip and a list of voices for one-shots; these are only
 * ids, and the device decides whether they still sound. Setters store the value and then call
 * reconfigure(), which sends fresh settings to those voices. All sources are also listed in one
 * shared vector, so that a change of a kind's volume can reach them. The registration at the end
 * exposes the properties to scene files by name.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio.hpp"

#include <algorithm>
#include "platform/scene_file/component_types.hpp"

namespace tavi {

namespace {
// Every source that exists, so a change of a kind's volume reaches the voices playing.
std::vector<AudioSource*>& allSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
} // namespace

// The address is stored in the shared list, which is why the class cannot be copied and the
// destructor must take it out again.
AudioSource::AudioSource() {
    allSources().push_back(this);
}

void AudioSource::reconfigureAll() {
    for (AudioSource* source : allSources()) source->reconfigure();
}

// Also here because a scene torn down without its disable steps must not
// leave sounds behind.
AudioSource::~AudioSource() {
    stop();
    std::erase(allSources(), this);
}

void AudioSource::setClip(AudioClipRef clip) {
    // Setting the clip it already has leaves the playback undisturbed.
    if (clip == clip_) return;
    Audio::device().stop(voice_);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    reconfigure();
}

void AudioSource::setPitch(float pitch) {
    // Zero and negative pitches become 0.01, since devices need a positive one.
    pitch_ = std::max(pitch, kMinPitch);
    reconfigure();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    reconfigure();
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    AudioDevice& device = Audio::device();
    // Without this a second play() would leave the first voice sounding with no id left to stop
    // it.
    device.stop(voice_);
    voice_ = device.play(clip_, settings(1, loop_));
}

void AudioSource::stop() {
    AudioDevice& device = Audio::device();
    device.stop(voice_);
    voice_ = AudioDevice::kNoVoice;
    for (const OneShot& shot : oneShots_)
        device.stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioDevice& device = Audio::device();
    return device.isPlaying(voice_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return device.isPlaying(shot.voice); });
}

void AudioSource::playOneShot(AudioClipRef clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioDevice& device = Audio::device();
    // Finished one-shots are dropped here, so the list does not grow with every shot fired.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !device.isPlaying(shot.voice); });
    // Negative scales become 0, but there is no upper limit: volume 0.5 with scale 2 gives gain 1.
    const float scale = std::max(volumeScale, 0.0f);
    const AudioDevice::VoiceId voice = device.play(clip, settings(scale, false));
    // The scale is kept with the voice so that reconfigure() can work out its gain again when the
    // volume changes.
    if (voice != AudioDevice::kNoVoice) oneShots_.push_back({voice, scale});
}

// Follows the source's own clip only; it is 0 while nothing but one-shots sound.
float AudioSource::time() const {
    return Audio::device().position(voice_);
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
}

// With volume 0.5, scale 0.5 and a kind volume of 0.8 the gain is 0.2. The listener's overall
// volume is left out, as the device applies it.
AudioDevice::VoiceSettings AudioSource::settings(float volumeScale, bool loop) const {
    return {volume_ * volumeScale * AudioListener::kindVolume(kind), pitch_, loop};
}

// Voices that have ended need no check, because the device ignores their ids. One-shots share the
// pitch but are always sent as not looping.
void AudioSource::reconfigure() {
    AudioDevice& device = Audio::device();
    device.configure(voice_, settings(1, loop_));
    for (const OneShot& shot : oneShots_)
        device.configure(shot.voice, settings(shot.volumeScale, false));
}

namespace {
const ComponentRegistration<AudioSource> registration{"AudioSource", [](FieldList<AudioSource>& f) {
    f.add("clip", &AudioSource::clip, &AudioSource::setClip)
        .add("volume", &AudioSource::volume, &AudioSource::setVolume)
        .add("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .add("loop", &AudioSource::loop, &AudioSource::setLoop)
        .add("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
        .addEnum("kind", &AudioSource::kind,
                 {{"Effects", SoundKind::Effects}, {"Music", SoundKind::Music}});
}};
} // namespace

} // namespace tavi
