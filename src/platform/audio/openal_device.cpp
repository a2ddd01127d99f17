/*
 * Plays voices through OpenAL, with one OpenAL source for each voice and one buffer for each clip.
 * play() first reclaims what has finished, then finds or uploads the clip's buffer, takes a source
 * from the idle pool or creates one, and starts it. A voice's record outlives its sound until
 * stop() or the next play() returns the source to the pool. Methods make this device's context
 * current before calling OpenAL, since OpenAL acts on whichever context is current.
 */
#include "platform/audio/openal_device.hpp"

#include "platform/log.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <iterator>
#include <type_traits>

namespace tavi {

// The header uses plain unsigned to avoid including OpenAL's headers, and pointers to those values
// are passed to OpenAL, so the types must match.
static_assert(std::is_same_v<ALuint, unsigned>);

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure undoes the steps already taken, since no object exists yet whose destructor
    // could.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The game is flat: every sound is heard at full gain wherever its object is.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

// Sources go before buffers because OpenAL refuses to delete a buffer still attached to a source.
// The context is made non-current before it is destroyed, and the device is closed last.
OpenAlDevice::~OpenAlDevice() {
    use();
    for (const auto& [id, voice] : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    if (!idleSources_.empty())
        alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    for (const auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioDevice::VoiceId OpenAlDevice::play(const AudioClipRef& clip, const VoiceSettings& settings) {
    if (!clip) return kNoVoice;
    use();
    // Comes first so that sources of ended voices can be used again, and so that bufferFor() finds
    // no entry of a clip that is gone.
    reclaim();
    const ALuint buffer = bufferFor(clip);
    // No source is taken when there is no buffer, so a failed upload cannot lose one from the
    // pool.
    const ALuint source = buffer ? takeSource() : 0;
    if (!source) return kNoVoice;
    const VoiceId id = newVoiceId();
    // Entered before configure(), which looks the voice up by id and would otherwise do nothing.
    voices_.emplace(id, Voice{source, clip});
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    configure(id, settings);
    alSourcePlay(source);
    return id;
}

void OpenAlDevice::stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    use();
    release(it);
}

void OpenAlDevice::configure(VoiceId voice, const VoiceSettings& settings) {
    const Voice* v = find(voice);
    if (!v) return;
    use();
    alSourcef(v->source, AL_GAIN, settings.gain);
    alSourcef(v->source, AL_PITCH, settings.pitch);
    alSourcei(v->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    use();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlDevice::position(VoiceId voice) const {
    if (!isPlaying(voice)) return 0;
    ALfloat seconds = 0;
    // isPlaying() has already made the context current and shown that the voice exists, so find()
    // is not null here.
    alGetSourcef(find(voice)->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlDevice::setListenerGain(float gain) {
    use();
    alListenerf(AL_GAIN, gain);
}

// Switches only when needed. It is const because it changes the state of OpenAL, not of this
// object.
void OpenAlDevice::use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlDevice::reclaim() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Taken before release(), which erases the entry and makes its iterator invalid.
        const auto next = std::next(it);
        if (!isPlaying(it->first)) release(it);
        it = next;
    }
    // Runs after the voices are released, as each holds its clip alive and its buffer attached. A
    // clip whose last holder was an ended voice is therefore freed in this same pass.
    std::erase_if(buffers_, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
}

ALuint OpenAlDevice::takeSource() {
    if (!idleSources_.empty()) {
        const ALuint source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    // Clears any earlier error, so the check below reports only on alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    // The mixer has a fixed number of sources; past it the sound is dropped.
    if (alGetError() != AL_NO_ERROR) return 0;
    // Heard from where the listener is, whatever the channels of the clip.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    return source;
}

// Returns 0 when the clip cannot be uploaded; the failure is not remembered, so the next play
// tries again. The cache key is the clip's address, which a new clip may reuse after an old one
// dies, so reclaim() must have removed expired entries beforehand.
ALuint OpenAlDevice::bufferFor(const AudioClipRef& clip) {
    const auto cached = buffers_.find(clip.get());
    if (cached != buffers_.end()) return cached->second.name;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    std::vector<std::int16_t> samples;
    try {
        samples = clip->samples();
    } catch (const std::runtime_error& e) {
        // A sound file gone since it was loaded: silence rather than a stop.
        Log::warning(std::string("audio: ") + e.what());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Only a weak reference is kept, so the cache does not keep the clip alive. The samples copied
    // for the upload are dropped on return.
    buffers_.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

// Invalidates the iterator passed in. The source is kept for reuse, with its relative setting from
// takeSource() still in place.
void OpenAlDevice::release(std::map<VoiceId, Voice>::iterator voice) {
    const ALuint source = voice->second.source;
    alSourceStop(source);
    // Detaching the buffer lets reclaim() delete it once the clip is gone.
    alSourcei(source, AL_BUFFER, 0);
    idleSources_.push_back(source);
    voices_.erase(voice);
}

const OpenAlDevice::Voice* OpenAlDevice::find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() ? &it->second : nullptr;
}

} // namespace tavi
