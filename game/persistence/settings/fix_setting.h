#pragma once

namespace game {

// Settings fixed in the build, not offered to the player.
struct FixSetting {
    // The night vision of a separation also turns on the level's screen effect.
    static inline bool openNightVision = false;
    static inline int Width = 1366;
    static inline int Height = 768;
};

}  // namespace game
