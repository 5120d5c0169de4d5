#pragma once
#include <vector>
#include "engine/core/type_registry.h"

namespace game {

// A numeric interval whose ends are kept as given: In(x) of an unsorted range is false everywhere
// inside it, and the static In sorts for the caller.
struct Range {
    float Start = 0;
    float End = 0;

    Range() = default;
    Range(float StartIn, float EndIn) : Start(StartIn), End(EndIn) {}

    void SetRange(float StartIn, float EndIn) {
        Start = StartIn;
        End = EndIn;
    }
    void SetRangeByTwoNumber(float a, float b);
    bool In(float x) const { return Start <= x && x <= End; }
    static bool In(float a, float v, float b);
    bool On(float x) const { return x == Start || x == End; }
    bool InButNoOn(float x) const { return Start < x && x < End; }
    float Length() const { return End - Start; }
    float AbsLength() const;
    float CreateFloatRandom() const;
    int CreateIntRandom() const;
    // Counting up from Start; nothing when End is below Start.
    std::vector<int> ToIntArray() const;
    void Scale(float s) {
        Start *= s;
        End *= s;
    }
    void Offset(float v) {
        Start += v;
        End += v;
    }
};

}  // namespace game

namespace hm {

// {"Start": 1, "End": 3}.
template <>
struct FieldCodec<game::Range> {
    static bool read(const Json& j, game::Range& out, const RefResolver& refs, std::string& error);
};

}  // namespace hm
