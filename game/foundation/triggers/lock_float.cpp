#include "game/foundation/triggers/lock_float.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/base/ExceptionQIV.h"
#include "game/foundation/util/vc.h"

namespace game {

void LockFloat::V(float value) {
    switch (mode) {
        case Mode::LockSmall: inside_v = std::max(value, min); return;
        case Mode::LockBig: inside_v = std::min(value, max); return;
        case Mode::LockTween: inside_v = std::min(std::max(value, min), max); return;
    }
    throw ExceptionQIV(ErrorType::Exceed, "LockFloat mode");
}

float LockFloat::Percent_01() const {
    if (min == max) return 0;
    return std::clamp((inside_v - min) / (max - min), 0.0f, 1.0f);
}

void LockFloat::Percent_01(float value) { V(min + std::clamp(value, 0.0f, 1.0f) * (max - min)); }

void RuleFloat::v(float value) {
    if (MustInteger) value = std::trunc(value);
    if (LockMin) value = std::max(value, min);
    if (LockMax) value = std::min(value, max);
    if ((RingMin && value < min) || (RingMax && value > max)) value = vc::Ring(value, min, max);
    if ((MirrorMin && value < min) || (MirrorMax && value > max)) value = vc::Mirror(value, min, max);
    mv = value;
}

}  // namespace game
