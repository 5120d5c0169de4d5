/*
 * Sorts, tests, samples and lists the values of an interval. SetRangeByTwoNumber and the static In
 * put the two ends in order first; the other functions take Start and End as they stand.
 */
#include "game/foundation/triggers/range.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/util/member_codec.h"
#include "game/foundation/util/stochastic.h"

namespace game {

void Range::SetRangeByTwoNumber(float a, float b) {
    Start = std::min(a, b);
    End = std::max(a, b);
}

bool Range::In(float a, float v, float b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

float Range::AbsLength() const {
    return std::abs(Length());
}

float Range::CreateFloatRandom() const {
    return stochastic::DotValue(Start, End);
}

int Range::CreateIntRandom() const {
    // Both ends are truncated toward zero before the draw: 1.9 and 3.9 are passed on as 1 and 3.
    return stochastic::Value(static_cast<int>(Start), static_cast<int>(End));
}

std::vector<int> Range::ToIntArray() const {
    std::vector<int> out;
    if (End < Start) return out;
    // The extra one counts both ends: 1 to 3 gives 1, 2, 3. Fractions are cut from the length and
    // the start separately, so 0.5 to 3.4 gives 0, 1, 2.
    const int count = static_cast<int>(End - Start) + 1;
    out.reserve(static_cast<size_t>(count));
    const int first = static_cast<int>(Start);
    for (int k = 0; k < count; ++k) out.push_back(first + k);
    return out;
}

}  // namespace game

namespace hm {

bool FieldCodec<game::Range>::read(const Json& j, game::Range& out, const RefResolver& refs,
                                   std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("Start", &game::Range::Start),
                             game::member("End", &game::Range::End));
}

}  // namespace hm
