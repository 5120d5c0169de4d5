/*
 * Bounds numbers as they are written and reads both number types from JSON. The constructor, the
 * percent setter and the JSON reader of LockFloat all end in V(float), so mode, min and max must
 * be in place before the value goes in. RuleFloat's reader fills the members directly, and its
 * rules first apply at the next v(float).
 */
#include "game/foundation/triggers/lock_float.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/base/ExceptionQIV.h"
#include "game/foundation/util/member_codec.h"
#include "game/foundation/util/vc.h"

namespace game {

void LockFloat::V(float value) {
    switch (mode) {
        case Mode::LockSmall:
            inside_v = std::max(value, min);
            return;
        case Mode::LockBig:
            inside_v = std::min(value, max);
            return;
        case Mode::LockTween:
            // The cap is applied last, so max wins when the bounds are crossed: min 5 and max 3
            // store 3 for any ordinary number.
            inside_v = std::min(std::max(value, min), max);
            return;
    }
    throw ExceptionQIV(ErrorType::Exceed, "LockFloat mode");
}

float LockFloat::Percent_01() const {
    if (min == max) return 0;
    // The clamp matters for the one-sided modes and for bounds changed since the last write: 150
    // stored under LockSmall with bounds 0 to 100 reads as 1.
    return std::clamp((inside_v - min) / (max - min), 0.0f, 1.0f);
}

void LockFloat::Percent_01(float value) {
    // A share of 0.25 between 20 and 60 writes 20 + 0.25 * 40 = 30.
    V(min + std::clamp(value, 0.0f, 1.0f) * (max - min));
}

void RuleFloat::v(float value) {
    // Truncates toward zero, so -2.7 becomes -2. The bounds come afterwards, so a fractional bound
    // can still put a fraction back: 0.2 with LockMin and min 0.5 ends as 0.5.
    if (MustInteger) value = std::trunc(value);
    if (LockMin) value = std::max(value, min);
    if (LockMax) value = std::min(value, max);
    if ((RingMin && value < min) || (RingMax && value > max)) value = vc::Ring(value, min, max);
    if ((MirrorMin && value < min) || (MirrorMax && value > max)) value = vc::Mirror(value, min, max);
    mv = value;
}

}  // namespace game

namespace hm {

bool FieldCodec<game::LockFloat>::read(const Json& j, game::LockFloat& out, const RefResolver& refs,
                                       std::string& error) {
    using L = game::LockFloat;
    // Read into a copy, so that a failed read or a rejected mode leaves `out` as it was.
    L value = out;
    if (!game::readMembers(j, value, refs, error, game::member("inside_v", &L::inside_v),
                           game::member("mode", &L::mode), game::member("min", &L::min),
                           game::member("max", &L::max))) {
        return false;
    }
    // Checked before the write below, because V throws on a mode it does not know.
    if (value.mode != L::Mode::LockSmall && value.mode != L::Mode::LockBig &&
        value.mode != L::Mode::LockTween) {
        return error = "mode: expected 0 (LockSmall), 1 (LockBig) or 2 (LockTween)", false;
    }
    value.V(value.inside_v);
    out = value;
    return true;
}

bool FieldCodec<game::RuleFloat>::read(const Json& j, game::RuleFloat& out, const RefResolver& refs,
                                       std::string& error) {
    using R = game::RuleFloat;
    return game::readMembers(
        j, out, refs, error, game::member("mv", &R::mv), game::member("LockMin", &R::LockMin),
        game::member("LockMax", &R::LockMax), game::member("RingMin", &R::RingMin),
        game::member("RingMax", &R::RingMax), game::member("MirrorMin", &R::MirrorMin),
        game::member("MirrorMax", &R::MirrorMax), game::member("MustInteger", &R::MustInteger),
        game::member("min", &R::min), game::member("max", &R::max));
}

}  // namespace hm
