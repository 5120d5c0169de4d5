#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace hm::audio {

class MemoryFile;

// Decoded samples of a streamed clip, from `startFrame` of the clip.
struct StreamChunk {
    std::vector<int16_t> samples;
    int64_t startFrame = 0;
    int64_t frames(int channels) const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Decodes one voice's streamed clip a few chunks ahead of where it plays. The decoding is done by the
// StreamThread; the main thread only takes finished chunks (and, in a deterministic world, waits for
// them, so every run hears the same samples at the same frame).
class ClipStream {
  public:
    static constexpr double kChunkSeconds = 0.25;
    static constexpr int kChunksAhead = 4;

    explicit ClipStream(ClipRef clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    const ClipRef& clip() const { return clip_; }
    // Drops what was decoded and goes on from `frame`; a looping stream wraps to the start at the end.
    void restart(int64_t frame, bool loop);
    void setLoop(bool loop);
    // Moves the next chunk into `out` (its old buffer is kept for reuse); false when none is ready.
    // With `wait`, waits for the decoder unless the stream has ended.
    bool take(StreamChunk& out, bool wait);
    // The decoder reached the end (not looping) and every chunk was taken.
    bool finished();

    // For the StreamThread: decodes one chunk if one is wanted; false when there was nothing to do.
    bool decodeOne();

  private:
    ClipRef clip_;
    std::unique_ptr<MemoryFile> file_;  // the decoder's, touched by the stream thread only
    int64_t fileAt_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<StreamChunk> ready_;  // oldest first
    std::vector<StreamChunk> spare_;
    int64_t decodeAt_ = 0;
    uint64_t generation_ = 0;
    bool loop_ = false;
    bool atEnd_ = false;
    bool broken_ = false;
};

// The audio thread that decodes every playing stream ahead.
class StreamThread {
  public:
    StreamThread();
    ~StreamThread();
    void add(std::shared_ptr<ClipStream> stream);
    void remove(const ClipStream* stream);
    // Something was taken or restarted: there may be work.
    void wake();

  private:
    void run();
    std::shared_ptr<ClipStream> streamAt(size_t i);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<ClipStream>> streams_;
    bool stop_ = false;
    bool pending_ = false;
    std::thread thread_;
};

}  // namespace hm::audio
