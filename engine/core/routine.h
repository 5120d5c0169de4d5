#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hm {

class Behaviour;
class Time;
class RoutineScheduler;

using RoutineId = uint64_t;  // 0 is none

// What a routine waits for at a co_await. Game-second waits freeze while the time scale is 0;
// real-second waits go on.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Frames, Seconds, RealSeconds, Until, Routine };
    Kind kind = Kind::NextFrame;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> until;
    RoutineId routine = 0;
};

inline Wait nextFrame() { return {}; }
inline Wait endOfFrame() {
    Wait w;
    w.kind = Wait::Kind::EndOfFrame;
    return w;
}
inline Wait frames(int n) {
    Wait w;
    w.kind = Wait::Kind::Frames;
    w.frames = n;
    return w;
}
inline Wait seconds(double s) {
    Wait w;
    w.kind = Wait::Kind::Seconds;
    w.seconds = s;
    return w;
}
inline Wait realSeconds(double s) {
    Wait w;
    w.kind = Wait::Kind::RealSeconds;
    w.seconds = s;
    return w;
}
inline Wait until(std::function<bool()> predicate) {
    Wait w;
    w.kind = Wait::Kind::Until;
    w.until = std::move(predicate);
    return w;
}
inline Wait routineEnd(RoutineId id) {
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = id;
    return w;
}

// A routine is a C++20 coroutine returning Routine, started through Behaviour::startRoutine:
//
//   hm::Routine Lamp::flicker() {
//       co_await hm::seconds(0.5);
//       co_await hm::until([this] { return oil > 0; });
//       co_await fadeOut();          // starts a child routine and waits for it to end
//   }
//
// It runs at once up to its first co_await, then resumes in the frame loop when its wait is over.
class Routine {
public:
    struct promise_type {
        Wait pending;
        RoutineScheduler* scheduler = nullptr;
        Behaviour* owner = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(Wait wait) {
            pending = std::move(wait);
            return {};
        }
        std::suspend_always await_transform(RoutineId id) {
            pending = routineEnd(id);
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Gives the coroutine to its scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Owns every running routine of a world and resumes them in creation order.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId start(Routine routine, Behaviour* owner);
    // Safe from inside the routine itself: it ends at its next co_await.
    void stop(RoutineId id);
    void stopOwnedBy(const Behaviour* owner);
    bool running(RoutineId id) const { return byId_.contains(id); }
    size_t count() const { return byId_.size(); }

    void resumeFramePhase() { resumePhase(false); }
    void resumeEndOfFramePhase() { resumePhase(true); }

private:
    struct Entry {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        RoutineId id = 0;
        Wait::Kind kind = Wait::Kind::NextFrame;
        uint64_t frame = 0;
        double until = 0;
        std::function<bool()> predicate;
        RoutineId awaited = 0;
        bool running = false;
        bool stopped = false;
        bool finished = false;
    };

    void step(Entry& entry);
    void arm(Entry& entry);
    bool ready(const Entry& entry, bool endOfFrame) const;
    void finish(Entry& entry);
    void resumePhase(bool endOfFrame);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<RoutineId, Entry*> byId_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace hm
