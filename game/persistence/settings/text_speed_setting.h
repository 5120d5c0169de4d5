#pragma once

namespace game {

// How fast story text appears, as the player set it on the settings screen: a multiple of the normal
// speed under "SystemSettingz.TextSpeed" (missing: 1). A stored value outside the offered range is
// brought inside it.
struct TextSpeedSetting {
    TextSpeedSetting() = delete;

    static constexpr const char* kKey = "SystemSettingz.TextSpeed";
    static constexpr float kSlowest = 0.5f;
    static constexpr float kFastest = 3.0f;

    static float get();
    static void set(float speed);
    // Forget what was read (a new store, a test).
    static void reset();
};

}  // namespace game
