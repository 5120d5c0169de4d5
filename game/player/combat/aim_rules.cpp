/*
 * Pure functions that step an aim index by key presses and map each index to its muzzle, light
 * offset, angle and direction.
 */
#include "game/player/combat/aim_rules.h"

#include <algorithm>

namespace game::aim_rules {

int stepAimIndex(int index, bool upPressed, bool downPressed) {
    if (index == kCrouched) return index;
    if (upPressed) index -= 1;
    if (downPressed) index += 1;
    // Up at index 0 gives -1, the crouched value; the clamp brings it back to 0, so presses never
    // enter the crouched aim.
    return std::clamp(index, kHighest, kLowest);
}

std::optional<AimPose> aimPose(int index) {
    using D = ThreePartAnimatorController::AimDirection;
    // Offset entries differ from the index above level: 1 and 2 use entries 0 and 1.
    switch (index) {
        case -1:
            return AimPose{Muzzle::squat, -1, 0, std::nullopt};
        case 0:
            return AimPose{Muzzle::up, -1, 90, D::Up90};
        case 1:
            return AimPose{Muzzle::level, 0, 45, D::Up45};
        case 2:
            return AimPose{Muzzle::level, 1, 15, D::Up15};
        case 3:
            return AimPose{Muzzle::level, -1, 0, D::Horizontal};
        case 4:
            return AimPose{Muzzle::level, 4, -15, D::Down15};
        case 5:
            return AimPose{Muzzle::level, 5, -45, D::Down45};
        default:
            return std::nullopt;
    }
}

}  // namespace game::aim_rules
