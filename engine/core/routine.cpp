/*
 * Runs coroutines for the frame loop. Starting one takes over its handle, files it in an entry and
 * steps it to its first wait; each step then either finishes the entry or arms it with the wait
 * just requested. The two resume phases poll the entries and step those whose wait is over.
 * Finished entries stay in the list until no start or pass is under way, so indexes and references
 * held further up the call stack stay valid.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace hm {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The child runs to its first wait inside this call. If it ends there, or no scheduler is set and
// the id is 0, the id counts as not running and the parent goes on at its next frame phase.
std::suspend_always Routine::promise_type::await_transform(Routine child) {
    RoutineId id = scheduler ? scheduler->start(std::move(child), owner) : 0;
    pending = routineEnd(id);
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
    }
}

RoutineId RoutineScheduler::start(Routine routine, Behaviour* owner) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    handle.promise().scheduler = this;
    handle.promise().owner = owner;
    auto entry = std::make_unique<Entry>();
    entry->handle = handle;
    entry->owner = owner;
    entry->id = nextId_++;
    // Entries are held by pointer, so this one stays put when the routine starts others and the
    // list grows.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    byId_[raw->id] = raw;
    if (owner) ++owner->routineCount_;
    // The routine may already be finished when its id is returned; the id then simply reads as not
    // running.
    RoutineId id = raw->id;
    ++depth_;
    step(*raw);
    --depth_;
    if (depth_ == 0) compact();
    return id;
}

void RoutineScheduler::step(Entry& entry) {
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // The coroutine also suspends at its end, so its promise can still be read here for an error
    // or completion.
    Routine::promise_type& promise = entry.handle.promise();
    if (promise.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        if (entry.owner) {
            logException(*entry.owner, "routine", what);
        } else {
            log::error("Exception in a routine: " + what);
        }
        promise.error = nullptr;
        finish(entry);
        return;
    }
    if (entry.handle.done() || entry.stopped) {
        finish(entry);
        return;
    }
    arm(entry);
}

void RoutineScheduler::arm(Entry& entry) {
    Wait& wait = entry.handle.promise().pending;
    entry.kind = wait.kind;
    entry.frame = time_.frameCount();
    switch (wait.kind) {
        // Suspended in frame 10, frames(3) stores 12, and the check for a later frame lets it
        // resume in frame 13. Counts below 1 act as 1.
        case Wait::Kind::Frames: entry.frame += static_cast<uint64_t>(std::max(wait.frames, 1)) - 1; break;
        case Wait::Kind::Seconds: entry.until = time_.time() + wait.seconds; break;
        case Wait::Kind::RealSeconds: entry.until = time_.unscaledTime() + wait.seconds; break;
        case Wait::Kind::Until: entry.predicate = std::move(wait.until); break;
        case Wait::Kind::Routine: entry.awaited = wait.routine; break;
        case Wait::Kind::NextFrame:
        case Wait::Kind::EndOfFrame: break;
    }
    wait = Wait{};
}

bool RoutineScheduler::ready(const Entry& entry, bool endOfFrame) const {
    if (entry.kind == Wait::Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // Nothing resumes in the frame it suspended in, except end-of-frame waits.
    if (time_.frameCount() <= entry.frame) return false;
    switch (entry.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::Frames: return true;
        case Wait::Kind::Seconds: return time_.time() >= entry.until;
        case Wait::Kind::RealSeconds: return time_.unscaledTime() >= entry.until;
        case Wait::Kind::Until: return !entry.predicate || entry.predicate();
        // A parent comes before the child it awaits in the list, so when the child ends during a
        // frame pass, the parent resumes in the next frame.
        case Wait::Kind::Routine: return !running(entry.awaited);
        case Wait::Kind::EndOfFrame: break;
    }
    return false;
}

void RoutineScheduler::finish(Entry& entry) {
    if (entry.finished) return;
    // Set before the destroy, which runs the destructors of the coroutine's locals; if one of them
    // stops this routine again, the second call returns at once.
    entry.finished = true;
    entry.handle.destroy();
    entry.handle = {};
    entry.predicate = nullptr;
    byId_.erase(entry.id);
    if (entry.owner && entry.owner->routineCount_ > 0) --entry.owner->routineCount_;
}

void RoutineScheduler::stop(RoutineId id) {
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Entry& entry = *it->second;
    if (entry.running) {
        entry.stopped = true;  // destroyed once it suspends
        return;
    }
    finish(entry);
}

// Must run while the owner still exists, since finishing a routine lowers the owner's count and
// the resume pass asks the owner whether it is alive.
void RoutineScheduler::stopOwnedBy(const Behaviour* owner) {
    for (auto& entry : entries_) {
        if (entry->finished || entry->owner != owner) continue;
        if (entry->running) {
            entry->stopped = true;
        } else {
            finish(*entry);
        }
    }
}

void RoutineScheduler::resumePhase(bool endOfFrame) {
    ++depth_;
    const size_t count = entries_.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished || entry.running || !ready(entry, endOfFrame)) continue;
        if (entry.owner && !entry.owner->alive()) {
            finish(entry);
            continue;
        }
        // Releases whatever the finished wait's predicate captured before the routine goes on.
        entry.predicate = nullptr;
        step(entry);
    }
    --depth_;
    // Only the outermost call compacts; a start nested in a pass would otherwise shift the indexes
    // that pass is using.
    if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace hm
