/*
 * Plays a clip on one OpenAL source, from a single buffer or, for long clips, through a
 * StreamVoice. The source is taken in awake(), or by a later play() if none was free, and given
 * back in onDestroy(); until then settings are only stored, and ensureVoice() applies them. voice_
 * and system_ are set and cleared together, so a nonzero voice_ means that system_ can be used.
 * The system's context must be current before any OpenAL call.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/stream_voice.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace hm::audio {
namespace {

// Built by appending: GCC 12 at -O3 mistakes "\"" + text for an overlapping copy.
std::string inQuotes(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace

HM_REGISTER(AudioSource, "AudioSource")

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;
HM_REGISTER(AudioListener, "AudioListener")

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("loop", &AudioSource::loop_);
    t.field("playOnAwake", &AudioSource::playOnAwake_);
    t.field("mixerGroup", &AudioSource::mixerGroup_);
    t.method("Play", &AudioSource::play);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unpause);
    t.method("Stop", &AudioSource::stop);
}

// Gives true with the context current and a voice in hand, so callers may go straight on to
// OpenAL. False leaves the source silent, and a later call tries again.
bool AudioSource::ensureVoice() {
    if (voice_) {
        system_->makeCurrent();
        return true;
    }
    AudioSystem* system = world().system<AudioSystem>();
    if (!system || !system->usable()) return false;
    system->makeCurrent();
    // Clears any older error, so that the check below sees only what alGenSources reports.
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        // Out of voices: this source stays silent rather than stealing one, and tries again next time.
        if (!warnedNoVoice_) log::warning("No free audio voice for " + inQuotes(gameObject().path()));
        warnedNoVoice_ = true;
        return false;
    }
    system_ = system;
    voice_ = name;
    system_->add(*this);
    // Sound is not positional: every voice sits on the listener.
    alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice_, AL_POSITION, 0, 0, 0);
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    alSourcei(voice_, AL_LOOPING, loop_ && !streams() ? AL_TRUE : AL_FALSE);
    if (!streams()) {
        if (ALuint buffer = system_->bufferFor(clip_)) alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
    }
    if (system_->directChannels()) alSourcei(voice_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    applyGain();
    return true;
}

void AudioSource::releaseVoice() {
    if (!voice_) return;
    system_->makeCurrent();
    // The stream was built on this source's name, so it goes while the source still exists.
    stream_.reset();
    alSourceStop(voice_);
    alDeleteSources(1, &voice_);
    voice_ = 0;
    system_->remove(*this);
    system_ = nullptr;
}

// Without a voice this answers AL_INITIAL, so a caller that finds AL_PLAYING or AL_PAUSED knows
// voice_ is valid. It also makes the context current, which pause(), unpause() and the pause for
// all rely on.
int AudioSource::state() const {
    if (!voice_) return AL_INITIAL;
    system_->makeCurrent();
    ALint s = AL_INITIAL;
    alGetSourcei(voice_, AL_SOURCE_STATE, &s);
    return s;
}

// Callers make the context current first. The two gains multiply: a volume of 0.5 in a group at
// 0.5 plays at 0.25.
void AudioSource::applyGain() {
    if (!voice_) return;
    alSourcef(voice_, AL_GAIN, volume_ * system_->gainOf(mixerGroup_));
}

void AudioSource::setClip(ClipRef clip) {
    if (clip == clip_) return;
    // OpenAL refuses to change the buffer of a source that is playing or paused, so it is stopped
    // before the new clip is attached.
    stop();
    clip_ = std::move(clip);
    if (!voice_) return;
    system_->makeCurrent();
    // This stream decodes the old clip; play() builds another when the new one streams.
    stream_.reset();
    alSourcei(voice_, AL_LOOPING, loop_ && !streams() ? AL_TRUE : AL_FALSE);
    // Buffer 0 detaches the old clip's buffer, leaving the source free for a stream's queue.
    ALuint buffer = streams() ? 0 : system_->bufferFor(clip_);
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, as its comparisons with NaN are false.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_) {
        system_->makeCurrent();
        applyGain();
    }
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_) {
        system_->makeCurrent();
        // A stream loops in its decoder; the queue itself never wraps.
        alSourcei(voice_, AL_LOOPING, loop_ && !streams() ? AL_TRUE : AL_FALSE);
        if (stream_) stream_->setLoop(loop_);
    }
}

void AudioSource::setMixerGroup(std::string group) {
    mixerGroup_ = std::move(group);
    warnIfUnknownGroup();
    if (voice_) {
        system_->makeCurrent();
        applyGain();
    }
}

double AudioSource::clampedStart(double seconds) const {
    // Written as !(seconds > 0) so that NaN lands here too, along with zero and negative times.
    if (!clip_ || !(seconds > 0)) return 0;
    double length = clip_->length();
    if (seconds < length) return seconds;
    // For a 10-second clip, 12 becomes 2 when looping and 10 when not.
    return loop_ && length > 0 ? std::fmod(seconds, length) : length;
}

double AudioSource::time() const {
    int s = state();
    // When idle, the answer is the start kept for the next play(), which is 0 once a play has used
    // it.
    if (s != AL_PLAYING && s != AL_PAUSED) return startAt_;
    if (stream_) return static_cast<double>(stream_->frame()) / clip_->sampleRate;
    ALfloat seconds = 0;
    alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::setTime(double seconds) {
    double at = clampedStart(seconds);
    int s = state();
    if ((s == AL_PLAYING || s == AL_PAUSED) && stream_) {
        // Streams are positioned in frames: 1.5 seconds at 48000 Hz is frame 72000. The last
        // argument keeps a paused stream paused after the jump.
        stream_->start(static_cast<int64_t>(at * clip_->sampleRate), loop_, s == AL_PAUSED);
    } else if (s == AL_PLAYING || s == AL_PAUSED) {
        alSourcef(voice_, AL_SEC_OFFSET, static_cast<ALfloat>(at));
    } else {
        startAt_ = at;
    }
}

void AudioSource::play() {
    pausedByAll_ = false;
    if (!clip_ || !ensureVoice()) return;
    if (!isActiveAndEnabled()) {
        log::warning(inQuotes(gameObject().path()) + " cannot play: its audio source is not active");
        return;
    }
    // A stored start serves one play; the next begins at 0 unless setTime() is called again.
    double at = startAt_;
    startAt_ = 0;
    // A clip played to its end would only be silence.
    if (!loop_ && at >= clip_->length()) at = 0;
    if (streams()) {
        if (!stream_) stream_ = std::make_unique<StreamVoice>(*system_, voice_, clip_);
        stream_->start(static_cast<int64_t>(at * clip_->sampleRate), loop_, false);
        return;
    }
    // Returns the source to its initial state, so a paused clip starts afresh; alSourcePlay alone
    // would resume it.
    alSourceRewind(voice_);
    // Given while stopped, the offset takes effect as the source starts, so nothing before it is heard.
    if (at > 0) alSourcef(voice_, AL_SEC_OFFSET, static_cast<ALfloat>(at));
    alSourcePlay(voice_);
}

void AudioSource::pause() {
    // Clearing the mark means a source paused on purpose, even during a pause for all, is not
    // woken by resumeFromAll().
    pausedByAll_ = false;
    if (state() == AL_PLAYING) alSourcePause(voice_);
}

void AudioSource::unpause() {
    pausedByAll_ = false;
    if (state() == AL_PAUSED) alSourcePlay(voice_);
}

void AudioSource::stop() {
    pausedByAll_ = false;
    // A start set earlier is lost too, so setTime() has to come after stop() or after setClip()
    // with a different clip, which stops first.
    startAt_ = 0;
    if (!voice_) return;
    system_->makeCurrent();
    if (stream_) stream_->stop();
    alSourceStop(voice_);
    alSourceRewind(voice_);
}

void AudioSource::feedStream(bool wait) {
    if (!stream_ || !stream_->active()) return;
    system_->makeCurrent();
    stream_->feed(wait);
}

bool AudioSource::isPlaying() const {
    return state() == AL_PLAYING;
}
bool AudioSource::isPaused() const {
    return state() == AL_PAUSED;
}

void AudioSource::pauseForAll() {
    // Only sources playing now are marked; those already paused by pause() stay paused when
    // everything resumes.
    if (state() != AL_PLAYING) return;
    alSourcePause(voice_);
    pausedByAll_ = true;
}

void AudioSource::resumeFromAll() {
    if (!pausedByAll_) return;
    pausedByAll_ = false;
    if (state() == AL_PAUSED) alSourcePlay(voice_);
}

void AudioSource::warnIfUnknownGroup() {
    AudioSystem* system = world().system<AudioSystem>();
    if (system && !mixerGroup_.empty() && !system->hasGroup(mixerGroup_)) {
        log::warning("No mixer group " + inQuotes(mixerGroup_) + "; " + inQuotes(gameObject().path()) +
                     " plays through Master");
    }
}

void AudioSource::awake() {
    // A volume read from a scene goes straight into the field and bypasses setVolume(), so the
    // same limits are applied here.
    volume_ = std::isnan(volume_) ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
    warnIfUnknownGroup();
    ensureVoice();
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    // The voice is kept for the next enable; only onDestroy() gives it back.
    stop();
}

void AudioSource::onDestroy() {
    releaseVoice();
}

// The listener stores no volume of its own: this is the master volume of the current audio system.
// With no system the value is dropped, and volume() answers 1.
void AudioListener::setVolume(float volume) {
    if (AudioSystem* system = AudioSystem::current()) system->setMasterVolume(volume);
}

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::current();
    return system ? system->masterVolume() : 1.0f;
}

}  // namespace hm::audio
