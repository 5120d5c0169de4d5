/*
 * Splits a frame's CPU time among its phases. begin() opens the frame in the Input phase, enter()
 * charges the time so far to the phase being left, and end() charges the last one and returns the
 * sums. All share one global meter, and the clock is per thread, so the calls must come from the
 * same thread.
 */
#include "engine/core/frame_meter.h"

#include <ctime>

namespace hm {
namespace {

FrameObserver* gObserver = nullptr;

struct Meter {
    bool running = false;
    FramePhase phase = FramePhase::Input;
    double phaseStart = 0;
    double frameStart = 0;
    FrameTimes times;
};

Meter gMeter;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

void setFrameObserver(FrameObserver* observer) { gObserver = observer; }
FrameObserver* frameObserver() { return gObserver; }

namespace frame_meter {

void begin() {
    // The observer is looked at only here, so one installed during a frame takes effect at the
    // next begin().
    if (!gObserver) {
        gMeter.running = false;
        return;
    }
    gMeter = Meter{};
    gMeter.running = true;
    gMeter.frameStart = gMeter.phaseStart = threadCpuMs();
}

void enter(FramePhase phase) {
    if (!gMeter.running || phase == gMeter.phase) return;
    double now = threadCpuMs();
    // One clock reading closes the old phase and opens the new one, leaving no gap. Begin at 10
    // ms, enter Update at 12 and end at 15 give Input 2, Update 3, total 5.
    gMeter.times.phaseMs[static_cast<size_t>(gMeter.phase)] += now - gMeter.phaseStart;
    gMeter.phase = phase;
    gMeter.phaseStart = now;
}

FrameTimes end() {
    if (!gMeter.running) return {};
    double now = threadCpuMs();
    gMeter.times.phaseMs[static_cast<size_t>(gMeter.phase)] += now - gMeter.phaseStart;
    gMeter.times.totalMs = now - gMeter.frameStart;
    gMeter.running = false;
    return gMeter.times;
}

bool running() { return gMeter.running; }

}  // namespace frame_meter
}  // namespace hm
