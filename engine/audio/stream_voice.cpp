/*
 * Plays a long clip by cycling a fixed set of OpenAL buffers through one source. start() queues
 * the clip's decoded head or a first chunk, and feed(), called repeatedly, takes played buffers
 * back and refills them through queueNext(). Each of the voice's own buffers is in either free_ or
 * queued_, and queued_ mirrors the source's queue in order, which lets frame() turn a source
 * offset into a clip position.
 */
#include "engine/audio/stream_voice.h"

#include <AL/al.h>

#include "engine/audio/audio_system.h"

namespace hm::audio {

StreamVoice::StreamVoice(AudioSystem& system, unsigned source, ClipRef clip)
    : system_(system), source_(source), stream_(std::make_shared<ClipStream>(std::move(clip))) {
    alGenBuffers(kBuffers, buffers_.data());
    free_.assign(buffers_.begin(), buffers_.end());
    // Room for all own buffers plus the clip's head buffer, which is queued beside them.
    queued_.reserve(kBuffers + 1);
    system_.streams().add(stream_);
}

StreamVoice::~StreamVoice() {
    system_.streams().remove(stream_.get());
    // Detaches the buffers first: OpenAL refuses to delete a buffer that a source still holds.
    stop();
    alDeleteBuffers(kBuffers, buffers_.data());
}

void StreamVoice::stop() {
    alSourceStop(source_);
    // Drops the whole queue at once, which OpenAL allows only while the source is not playing or
    // paused, so the stop comes first. free_ is refilled from buffers_, which keeps the shared
    // head buffer out of it.
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    free_.assign(buffers_.begin(), buffers_.end());
    playing_ = false;
}

void StreamVoice::setLoop(bool loop) {
    stream_->setLoop(loop);
    system_.streams().wake();
}

bool StreamVoice::queueNext(bool wait) {
    // Tested before take(), so no chunk is taken from the stream without a buffer to put it in.
    if (free_.empty()) return false;
    if (!stream_->take(chunk_, wait)) return false;
    system_.streams().wake();
    const ClipRef& clip = stream_->clip();
    unsigned buffer = free_.back();
    free_.pop_back();
    ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, chunk_.samples.data(), static_cast<ALsizei>(chunk_.samples.size() * sizeof(int16_t)),
                 clip->sampleRate);
    ALuint name = buffer;
    alSourceQueueBuffers(source_, 1, &name);
    queued_.push_back({buffer, chunk_.startFrame, chunk_.frames(clip->channels), false});
    return true;
}

void StreamVoice::start(int64_t frame, bool loop, bool paused) {
    stop();
    // Looping is left to the stream: a looping source would repeat its queue and never report
    // buffers as processed.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    const ClipRef& clip = stream_->clip();
    // With a head of 4800 frames, starting at 1000 queues the whole head, skips 1000 frames into
    // it and restarts the stream at 4800. Starting at 6000 restarts the stream there and needs no
    // offset.
    int64_t head = clip->headFrames();
    int64_t offset = 0;
    if (frame < head) {
        // The head was decoded when the clip loaded: sound starts now, the stream takes over after it.
        ALuint buffer = system_.bufferFor(clip);
        alSourceQueueBuffers(source_, 1, &buffer);
        queued_.push_back({buffer, 0, head, true});
        offset = frame;
        stream_->restart(head, loop);
        system_.streams().wake();
        while (queueNext(false)) {
        }
    } else {
        // Past the head the first chunk has to be decoded before anything can play.
        stream_->restart(frame, loop);
        system_.streams().wake();
        queueNext(true);
    }
    if (queued_.empty()) return;
    if (offset > 0) alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(offset));
    alSourcePlay(source_);
    // Pausing affects only a playing source, so a paused start has to play first.
    if (paused) alSourcePause(source_);
    playing_ = true;
}

void StreamVoice::feed(bool wait) {
    if (queued_.empty()) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint name = 0;
        alSourceUnqueueBuffers(source_, 1, &name);
        // OpenAL unqueues the oldest buffer first, which is the front of queued_. The head buffer
        // is not put in free_, or queueNext() would overwrite samples other voices share.
        if (!queued_.front().head) free_.push_back(queued_.front().buffer);
        queued_.erase(queued_.begin());
    }
    while (!free_.empty() && !stream_->finished()) {
        if (!queueNext(wait)) break;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Ran dry before the next chunk was decoded: go on with what arrived.
    if (state == AL_STOPPED && playing_) {
        ALint left = 0;
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &left);
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        if (left > processed) {
            alSourcePlay(source_);
        } else if (stream_->finished()) {
            stop();  // played to the end
        }
    }
}

int64_t StreamVoice::frame() const {
    if (queued_.empty()) return 0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the queue, processed buffers included. With a 4800-frame
    // head and then a chunk starting at 4800, offset 5000 leaves 200 in the chunk, so frame 5000.
    // Each entry's own startFrame keeps this right when the queue jumps back in the clip.
    int64_t left = offset;
    for (const Queued& q : queued_) {
        if (left < q.frames) return q.startFrame + left;
        left -= q.frames;
    }
    return queued_.back().startFrame + queued_.back().frames;
}

}  // namespace hm::audio
