#pragma once
#include <optional>
#include <string>

namespace game {

// The rat king's decisions for one frame step, apart from the scene: what it senses goes in, what it
// does comes out. Kept in the order the step applies them.
enum class RatKingMode { init = 0, searchingPlayer = 1, rest = 2, catchingPlayer01 = 3, catchingPlayer02 = 4,
                         caughtPlaer = 5, goToPlayer = 6 };

struct RatKingSenses {
    RatKingMode mode = RatKingMode::init;
    float distance = 0;        // to the player, on the plane
    bool walk = false;         // the animator's "walk"
    std::string reachedState;  // the animator's state, once any cross-fade into it is over; else empty
    float nearDistance = 0.3f;
    float nearDistance2 = 0.6f;
};

struct RatKingAct {
    RatKingMode mode = RatKingMode::init;
    std::optional<std::string> crossFadeTo;  // in 0.2 s
    std::optional<std::string> playState;
    std::optional<bool> walk, toCatch;
    bool chase = false;  // face the player and step towards it
};

inline constexpr const char* kRatKingShow = "RK-show01";
inline constexpr const char* kRatKingRun = "RK-run01";
inline constexpr const char* kRatKingGrab = "RK-catch00";
inline constexpr const char* kRatKingHold = "RK-catch02";
inline constexpr const char* kRatKingStand = "RK-stand01";
inline constexpr float kRatKingCrossFade = 0.2f;

RatKingAct ratKingStep(const RatKingSenses& senses);

// The grab may only land while a grab is under way: a late or repeated event after the catch, or one
// from a running pose, must not catch (and restart the scene) a second time.
bool ratKingMayCatch(RatKingMode mode);

// Facing: -1 when the target is left, +1 when right, the current sign when level.
float faceSignTowards(float x, float targetX, float currentSign);

}  // namespace game
