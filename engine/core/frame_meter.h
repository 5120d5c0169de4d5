#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace hm {

class World;

// The parts of a frame in the order the loop runs them; together they cover the whole frame.
// Input: systems' beginFrame (input, scene activation) and pending starts. Fixed: fixed steps with
// physics. Update: update, routines, delayed calls, late update. Animation: systems' animate. Build:
// turning cameras and canvases into draw passes. Draw: the device's draw calls and the rest of the
// frame (end-of-frame routines, presenting, screen capture, audio mixing, deferred destroys).
enum class FramePhase : uint8_t { Input, Fixed, Update, Animation, Build, Draw };
inline constexpr size_t kFramePhaseCount = 6;

// Main-thread CPU time of one frame and of each phase, in milliseconds.
struct FrameTimes {
    double totalMs = 0;
    std::array<double, kFramePhaseCount> phaseMs{};
};

// Told about every frame of every world while it is installed. Measurement only: nothing it learns
// may go back into the game, so a measured run plays exactly as an unmeasured one.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Before the frame's first call; the world's frame count is still the previous frame's.
    virtual void frameStarting(World&) {}
    virtual void frameEnded(World&, const FrameTimes&) {}
};

// None by default; the observer must outlive its installation.
void setFrameObserver(FrameObserver* observer);
FrameObserver* frameObserver();

// Times the phases of the frame in progress from the thread's CPU clock (CLOCK_THREAD_CPUTIME_ID,
// which never runs backwards). Does nothing unless an observer is installed, so an unmeasured frame
// reads no clock at all.
namespace frame_meter {
void begin();
// Time from here on counts toward `phase`; a phase may be entered more than once per frame.
void enter(FramePhase phase);
FrameTimes end();
bool running();
}  // namespace frame_meter

}  // namespace hm
