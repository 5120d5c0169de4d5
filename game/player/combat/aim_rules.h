#pragma once
#include <optional>

#include "game/player/three_part_animator.h"

// The arithmetic of aiming, free of the world.
namespace game::aim_rules {

// Index -1 is the crouched aim; 0 points straight up, 3 level ahead, 5 at 45 degrees down.
inline constexpr int kCrouched = -1;
inline constexpr int kLevel = 3;
inline constexpr int kHighest = 0;
inline constexpr int kLowest = 5;

// One frame of the up and down presses: up raises the aim (a lower index), down lowers it, within
// 0..5. The crouched aim ignores both.
int stepAimIndex(int index, bool upPressed, bool downPressed);

enum class Muzzle { level, up, squat };

// Where the shot leaves and how the lamp is turned for an aim index: the muzzle point, the entry of
// StartLightOffsetz added to it (-1 for none), the lamp anchor's angle in degrees, and the aim's
// direction (absent for the crouched aim, which plays whole-body pictures).
struct AimPose {
    Muzzle muzzle = Muzzle::level;
    int offsetIndex = -1;
    float angle = 0;
    std::optional<ThreePartAnimatorController::AimDirection> direction;
};

// None for an index outside -1..5.
std::optional<AimPose> aimPose(int index);

}  // namespace game::aim_rules
