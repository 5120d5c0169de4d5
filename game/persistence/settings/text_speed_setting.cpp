/*
 * Serves the text speed from a process-wide cache: the first get fills it from the store, set
 * writes both, and reset empties only the cache, so the next get reads the store again.
 */
#include "game/persistence/settings/text_speed_setting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/persistence/saving/f.h"

namespace game {
namespace {

std::optional<float>& loaded() {
    static std::optional<float> speed;
    return speed;
}

// NaN and infinity become 1; clamp alone would let NaN through.
float valid(float speed) {
    return std::isfinite(speed) ? std::clamp(speed, TextSpeedSetting::kSlowest, TextSpeedSetting::kFastest) : 1.0f;
}

}  // namespace

float TextSpeedSetting::get() {
    if (!loaded()) loaded() = f::isExist(kKey) ? valid(f::LoadFloat(kKey)) : 1.0f;
    return *loaded();
}

void TextSpeedSetting::set(float speed) {
    loaded() = valid(speed);
    f::SaveFloat(kKey, *loaded());
    f::HandSave();
}

void TextSpeedSetting::reset() {
    loaded().reset();
}

}  // namespace game
