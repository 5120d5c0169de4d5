#pragma once
#include "engine/core/type_registry.h"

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

namespace hm {

// {"inside_v": 30, "mode": 2, "min": 0, "max": 100}; the stored value is bounded as if written.
template <>
struct FieldCodec<game::LockFloat> {
    static bool read(const Json& j, game::LockFloat& out, const RefResolver& refs, std::string& error);
};

// {"mv": 1, "LockMin": true, ...}; the value is stored as authored.
template <>
struct FieldCodec<game::RuleFloat> {
    static bool read(const Json& j, game::RuleFloat& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
