#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/clip_stream.h"

namespace hm::audio {

class AudioSystem;

// Plays a streamed clip on one OpenAL source through a queue of buffers: the clip's decoded head
// first, then chunks from its ClipStream. Main thread only; OpenAL only copies samples here.
class StreamVoice {
  public:
    StreamVoice(AudioSystem& system, unsigned source, ClipRef clip);
    ~StreamVoice();
    StreamVoice(const StreamVoice&) = delete;
    StreamVoice& operator=(const StreamVoice&) = delete;

    // Queues from `frame` (paused when asked) and starts the source.
    void start(int64_t frame, bool loop, bool paused);
    // Empties the queue; the source is stopped.
    void stop();
    void setLoop(bool loop);
    // Hands processed buffers back and queues decoded chunks; restarts a source that ran dry. With
    // `wait`, the queue is always topped up (deterministic worlds).
    void feed(bool wait);
    // The clip frame the source is playing, when it has any queued.
    int64_t frame() const;
    bool active() const { return !queued_.empty(); }

  private:
    static constexpr int kBuffers = ClipStream::kChunksAhead;
    struct Queued {
        unsigned buffer;
        int64_t startFrame;
        int64_t frames;
        bool head;  // the clip's own buffer, shared with other voices
    };
    bool queueNext(bool wait);

    AudioSystem& system_;
    unsigned source_;
    std::shared_ptr<ClipStream> stream_;
    std::array<unsigned, kBuffers> buffers_{};
    std::vector<unsigned> free_;
    std::vector<Queued> queued_;
    StreamChunk chunk_;
    bool playing_ = false;
};

}  // namespace hm::audio
