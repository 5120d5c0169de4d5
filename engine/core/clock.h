#pragma once
#include <chrono>

namespace hm {

// Where the frame loop reads the time from. Windowed runs use the steady clock; headless runs and
// tests inject a manual clock and advance it by a fixed delta.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() = 0;
};

class SteadyClock final : public Clock {
public:
    double seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    double seconds() override { return now_; }
    void advance(double delta) { now_ += delta; }

private:
    double now_ = 0;
};

}  // namespace hm
