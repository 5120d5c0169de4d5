/*
 * Runs one OpenAL context per AudioSystem and mixes its sources either to a device or, in
 * loopback, into memory. Sources register through add and ask bufferFor for sample buffers, which
 * are shared per clip, and gainOf for their group's loudness; a change to a group is pushed back
 * to them by refreshGains. At the end of each frame, streams are fed first, then loopback renders
 * as many samples as the clock has advanced. OpenAL calls act on the current context, so methods
 * that make them call makeCurrent first. Without a context, volumes and groups are still stored.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_stream.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace hm::audio {
namespace {

// Enough voices for a busy room, two music tracks cross-fading and the interface at once.
constexpr ALCint kMonoVoices = 224;
constexpr ALCint kStereoVoices = 32;
constexpr int64_t kRenderChunk = 4096;

// The entry point is looked up once and kept. openLoopback gives up before opening a device when
// it is null, so render, which needs a loopback context, can call it unchecked.
LPALCRENDERSAMPLESSOFT renderSamples() {
    static auto fn =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return fn;
}

}  // namespace

AudioSystem::AudioSystem(Output output, int loopbackRate) : rate_(loopbackRate) {
    for (const char* group : kGroups) groups_.emplace(group, 1.0f);
    if (output == Output::Device) {
        // A device that opens but refuses a context is closed again here, so both failures reach
        // the same loopback fallback below. There capture_ stays false: positions advance, but no
        // samples pile up in memory.
        device_ = alcOpenDevice(nullptr);
        if (device_) {
            const ALCint attrs[] = {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, kStereoVoices, 0};
            context_ = alcCreateContext(device_, attrs);
            if (!context_) {
                alcCloseDevice(device_);
                device_ = nullptr;
            }
        }
        if (context_) {
            // The device picks its own rate, which replaces the loopback rate passed in.
            alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate_);
        } else {
            log::warning("No audio output device; sound runs silent");
            openLoopback();
        }
    } else {
        openLoopback();
        capture_ = true;
    }
    if (!context_) return;
    // The extension query and the listener gain below both need a current context.
    makeCurrent();
    directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    alListenerf(AL_GAIN, masterVolume_);
}

void AudioSystem::openLoopback() {
    loopback_ = true;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openDevice || !renderSamples()) {
        log::error("OpenAL has no loopback device; audio is off");
        return;
    }
    device_ = openDevice(nullptr);
    if (!device_) {
        log::error("The OpenAL loopback device cannot be opened; audio is off");
        return;
    }
    // Float output with no limiter and no HRTF, so what is rendered is the plain sum of the voices.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            rate_,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            ALC_MONO_SOURCES,
                            kMonoVoices,
                            ALC_STEREO_SOURCES,
                            kStereoVoices,
                            0};
    context_ = alcCreateContext(device_, attrs);
    if (!context_) {
        log::error("The OpenAL loopback device refused stereo float output; audio is off");
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

AudioSystem::~AudioSystem() {
    // Voices go before buffers, since OpenAL refuses to delete a buffer that a source still uses,
    // and both go before the context. The loop runs over a copy of the list, so a source may call
    // remove on the way.
    makeCurrent();
    for (AudioSource* source : std::vector<AudioSource*>(sources_)) source->releaseVoice();
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    if (context_) {
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

AudioSystem* AudioSystem::current() {
    World* world = World::currentOrNull();
    return world ? world->system<AudioSystem>() : nullptr;
}

// The current context is shared by the whole process, so with several systems alive each must
// switch to its own. Does nothing without a context.
void AudioSystem::makeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!context_) return;
    makeCurrent();
    alListenerf(AL_GAIN, masterVolume_);
}

bool AudioSystem::hasGroup(std::string_view group) const {
    return groups_.find(group) != groups_.end();
}

bool AudioSystem::setGroupGain(std::string_view group, float gain) {
    auto it = groups_.find(group);
    if (it == groups_.end()) {
        log::warning("No mixer group \"" + std::string(group) + "\"");
        return false;
    }
    // Every source is refreshed, not just this group's, because a change to "Master" reaches all
    // groups.
    it->second = std::clamp(gain, 0.0f, 1.0f);
    refreshGains();
    return true;
}

float AudioSystem::groupGain(std::string_view group) const {
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.0f : it->second;
}

// With "Master" at 0.5 and "Music" at 0.4, a music source gets 0.2. "Master" itself returns early
// so that it is not applied twice, and an empty or unknown name counts as "Master". The listener's
// master volume is separate and comes on top.
float AudioSystem::gainOf(std::string_view group) const {
    float master = groupGain("Master");
    if (group.empty() || group == "Master" || !hasGroup(group)) return master;
    return master * groupGain(group);
}

void AudioSystem::refreshGains() {
    for (AudioSource* source : sources_) source->applyGain();
}

void AudioSystem::pauseAll() {
    for (AudioSource* source : sources_) source->pauseForAll();
}

void AudioSystem::resumeAll() {
    for (AudioSource* source : sources_) source->resumeFromAll();
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase(sources_, &source);
}

// Returns 0, OpenAL's name for no buffer, when there is no clip or context or the upload fails. A
// failed upload is not cached, so the next call tries again.
unsigned AudioSystem::bufferFor(const ClipRef& clip) {
    if (!clip || !context_) return 0;
    makeCurrent();
    auto it = buffers_.find(clip.get());
    // The map is keyed by raw address, so a hit counts only while the weak reference is alive;
    // otherwise the entry may belong to a freed clip.
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.name;
    // Device memory of clips nobody holds any more is given back before a new upload (this also
    // clears a stale entry when a new clip lives at a freed clip's address).
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
    ALuint name = 0;
    // Clears any earlier error, so the check after the upload reports only this clip's.
    alGetError();
    alGenBuffers(1, &name);
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(name, format, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        log::error("Audio clip \"" + clip->path + "\" cannot be given to the audio device");
        alDeleteBuffers(1, &name);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, name};
    return name;
}

void AudioSystem::render(int64_t frames) {
    if (!loopback_ || !context_ || frames <= 0) return;
    makeCurrent();
    // Chunks keep the scratch buffer at 8192 floats at most: 10000 frames go out as 4096, 4096 and
    // 1808. Without capture the samples are overwritten, but rendering them is still what moves
    // the voices' play positions.
    while (frames > 0) {
        int64_t n = std::min(frames, kRenderChunk);
        if (capture_) {
            size_t at = captured_.size();
            captured_.resize(at + static_cast<size_t>(n) * 2);
            renderSamples()(device_, captured_.data() + at, static_cast<ALCsizei>(n));
        } else {
            scratch_.resize(static_cast<size_t>(n) * 2);
            renderSamples()(device_, scratch_.data(), static_cast<ALCsizei>(n));
        }
        frames -= n;
        rendered_ += n;
    }
}

StreamThread& AudioSystem::streams() {
    if (!streams_) streams_ = std::make_unique<StreamThread>();
    return *streams_;
}

void AudioSystem::endFrame(World& world) {
    // Streams are topped up before the mix; a deterministic world waits for its chunks.
    if (streams_) {
        for (AudioSource* source : sources_) source->feedStream(world.deterministic());
    }
    if (!loopback_) return;
    // Real time, not game time: sound keeps running while the game clock is paused.
    double now = world.time().unscaledTime();
    // The first frame only sets the zero point: its target is 0, so time before it is not
    // rendered.
    if (!clockStarted_) {
        clockStarted_ = true;
        clockStart_ = now;
    }
    // The target is rounded from the total elapsed time, not per frame, so rounding errors don't
    // add up. At 48000 Hz and 144 frames a second the targets are 333, 667 and 1000, rendering
    // 333, 334 and 333. After direct render calls that ran ahead, the difference is negative and
    // nothing is mixed until the clock catches up.
    auto target = static_cast<int64_t>(std::llround((now - clockStart_) * rate_));
    render(target - rendered_);
}

}  // namespace hm::audio
