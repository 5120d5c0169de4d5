#pragma once

namespace game {

// A number kept inside bounds on every write (hit points, gauges). Changing the bounds does not
// re-bound the stored value until the next write.
class LockFloat {
public:
    enum class Mode { LockSmall = 0, LockBig = 1, LockTween = 2 };

    float inside_v = 0;
    Mode mode = Mode::LockTween;
    float min = 0;
    float max = 1;

    LockFloat() = default;
    LockFloat(float value, float minIn, float maxIn, Mode modeIn = Mode::LockTween)
        : mode(modeIn), min(minIn), max(maxIn) {
        V(value);
    }

    float V() const { return inside_v; }
    void V(float value);
    float Percent_01() const;
    void Percent_01(float value);
    void SetLock(float minIn, float maxIn) {
        min = minIn;
        max = maxIn;
    }
};

// A number written through a chain of rules: truncation, floor, cap, ring wrap and mirror, in that order.
class RuleFloat {
public:
    float mv = 0;
    bool LockMin = false;
    bool LockMax = false;
    bool RingMin = false;
    bool RingMax = false;
    bool MirrorMin = false;
    bool MirrorMax = false;
    bool MustInteger = false;
    float min = 0;
    float max = 1;

    float v() const { return mv; }
    void v(float value);
};

}  // namespace game
