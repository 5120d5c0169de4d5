#pragma once

// Tunables of the player characters that code, rather than scene files, decides. Values that level
// designers set per character (speeds, forces, timer cycles) are editor fields with these defaults.
namespace game::player_tuning {

// The nominal frame delta that the run, walk and crawl formulas use, so that the speed of a character
// does not depend on the frame rate (seconds).
inline constexpr float kNominalDelta = 1.0f / 60.0f;

// Below this squared length a velocity or push counts as zero (units² per second²).
inline constexpr float kZeroSquared = 1e-10f;

// How long the hurt flash blinks after a hit (game seconds), and how fast (blinks per second).
inline constexpr float kHurtFlashSeconds = 0.6f;
inline constexpr float kHurtFlashBlinksPerSecond = 12.0f;

// Up mounts a ladder only while the feet are at least this far under the top of its area (units), so
// one who has climbed out on top, or stands on the floor above, does not mount it again.
inline constexpr float kLadderMountBelowTop = 0.3f;

// A pass-through platform carries a character whose previous height was at least its top minus this
// (units).
inline constexpr float kPlatformLandTolerance = 0.01f;

// How long a platform ignores a character that drops through it (game seconds).
inline constexpr float kPlatformIgnoreUpSeconds = 0.1f;

// A scripted walk of the simple player has arrived within this distance of its target (units).
inline constexpr float kScriptedWalkArrival = 0.01f;

// Waking up after a revive takes this long before control returns (game seconds).
inline constexpr float kWakeUpSeconds = 1.0f;

}  // namespace game::player_tuning
