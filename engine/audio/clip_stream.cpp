#include "engine/audio/clip_stream.h"

#include <algorithm>

#include "engine/audio/memory_file.h"

namespace hm::audio {

ClipStream::ClipStream(ClipRef clip) : clip_(std::move(clip)) {}

ClipStream::~ClipStream() = default;

void ClipStream::restart(int64_t frame, bool loop) {
    std::lock_guard lock(mutex_);
    for (StreamChunk& c : ready_) spare_.push_back(std::move(c));
    ready_.clear();
    decodeAt_ = std::clamp<int64_t>(frame, 0, clip_->frames());
    loop_ = loop;
    atEnd_ = false;
    ++generation_;
    changed_.notify_all();
}

void ClipStream::setLoop(bool loop) {
    std::lock_guard lock(mutex_);
    loop_ = loop;
    // A stream that stopped at the end goes on from the start once it loops.
    if (loop && atEnd_) {
        atEnd_ = false;
        decodeAt_ = 0;
    }
}

bool ClipStream::take(StreamChunk& out, bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [&] { return !ready_.empty() || atEnd_ || broken_; });
    if (ready_.empty()) return false;
    std::swap(out, ready_.front());
    spare_.push_back(std::move(ready_.front()));
    ready_.erase(ready_.begin());
    return true;
}

bool ClipStream::finished() {
    std::lock_guard lock(mutex_);
    return (atEnd_ || broken_) && ready_.empty();
}

bool ClipStream::decodeOne() {
    int64_t at;
    uint64_t generation;
    StreamChunk chunk;
    {
        std::lock_guard lock(mutex_);
        if (broken_ || atEnd_ || ready_.size() >= static_cast<size_t>(kChunksAhead)) return false;
        at = decodeAt_;
        generation = generation_;
        if (!spare_.empty()) {
            chunk = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    const int channels = clip_->channels;
    const int64_t total = clip_->frames();
    if (!file_) file_ = std::make_unique<MemoryFile>(*clip_->encoded);
    bool ok = file_->file() != nullptr;
    if (ok && fileAt_ != at) {
        ok = sf_seek(file_->file(), at, SEEK_SET) == at;
        fileAt_ = at;
    }
    int64_t wanted = std::min<int64_t>(static_cast<int64_t>(kChunkSeconds * clip_->sampleRate), total - at);
    chunk.samples.resize(static_cast<size_t>(std::max<int64_t>(wanted, 0)) * channels);
    sf_count_t read = ok && wanted > 0 ? sf_readf_short(file_->file(), chunk.samples.data(), wanted) : 0;
    chunk.samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * channels);
    chunk.startFrame = at;
    fileAt_ = at + read;

    std::lock_guard lock(mutex_);
    if (generation != generation_) {
        spare_.push_back(std::move(chunk));
        return true;  // restarted meanwhile: this chunk belongs to nobody
    }
    if (!ok || (read <= 0 && at < total)) {
        broken_ = true;  // cannot read on: play what there is, then stop
    } else {
        if (read > 0) ready_.push_back(std::move(chunk));
        decodeAt_ = at + read;
        if (decodeAt_ >= total) {
            if (loop_)
                decodeAt_ = 0;
            else
                atEnd_ = true;
        }
    }
    changed_.notify_all();
    return true;
}

StreamThread::StreamThread() : thread_([this] { run(); }) {}

StreamThread::~StreamThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StreamThread::add(std::shared_ptr<ClipStream> stream) {
    {
        std::lock_guard lock(mutex_);
        streams_.push_back(std::move(stream));
        pending_ = true;
    }
    wake_.notify_all();
}

void StreamThread::remove(const ClipStream* stream) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(streams_, [&](const auto& s) { return s.get() == stream; });
        pending_ = true;  // the round under way may skip the stream that moved into this one's place
    }
    wake_.notify_all();
}

void StreamThread::wake() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

std::shared_ptr<ClipStream> StreamThread::streamAt(size_t i) {
    std::lock_guard lock(mutex_);
    return i < streams_.size() ? streams_[i] : nullptr;
}

// Takes one stream at a time rather than a copy of the list: a list buffer that lives only on this
// thread's stack is what the fuzzers' leak pass, stopping the world mid-copy, took for a leak.
void StreamThread::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || pending_; });
            if (stop_) return;
            pending_ = false;
        }
        // Round robin, one chunk each, until every stream is far enough ahead.
        for (bool worked = true; worked;) {
            worked = false;
            for (size_t i = 0; auto s = streamAt(i); ++i) worked = s->decodeOne() || worked;
        }
    }
}

}  // namespace hm::audio
