/*
 * Turns key flags, gates and tuning numbers into directions, velocities and yes-or-no answers for
 * a character. Nothing is kept between calls: the only state touched is the timers passed by
 * reference, so a caller must hand in the same timer each time. The -1, 0 or 1 of
 * horizontalDirection is the factor the velocity functions take, and limitSpeedX bounds a speed.
 */
#include "game/player/control_rules.h"

#include <algorithm>
#include <cmath>

#include "game/player/player_tuning.h"

namespace game::control_rules {

using player_tuning::kNominalDelta;

float horizontalDirection(bool left, bool right, bool squat, bool aimMode) {
    float direction = 0;
    if (left && !right) direction = -1;
    if (right && !left) direction = 1;
    if (!aimMode && squat) direction = 0;
    return direction;
}

float runVelocityX(float xforce, float direction) {
    return xforce * direction * kNominalDelta;
}

float walkVelocityX(float xforce, float walkSpeed, float direction) {
    return xforce * walkSpeed * direction * kNominalDelta;
}

float crawlVelocityX(float xforce, float crawlSpeed, float direction) {
    return xforce * direction * crawlSpeed * kNominalDelta;
}

float limitSpeedX(float vx, float limit, bool hurt) {
    if (hurt) return vx;
    // std::clamp needs its low bound no higher than its high one, so `limit` must not be negative.
    return std::clamp(vx, -limit, limit);
}

float facingScaleX(float direction, float currentScaleX) {
    if (direction > 0) return 1;
    if (direction < 0) return -1;
    return currentScaleX;
}

bool canJump(const JumpGate& gate) {
    return gate.jumpKeyDown && gate.grounded && !gate.hurtFlying && !gate.aimMode &&
           gate.state == PlayerState::Normal && !gate.rolling;
}

bool canRoll(const RollGate& gate, Trigger::Time& rollTimer) {
    if (!gate.rollKeyDown || gate.state != PlayerState::Normal) return false;
    if (!rollTimer.Trigger()) return false;
    return gate.middleGround && gate.velocityY == 0;
}

RollStep rollStep(float x, float targetX, float speed, float dt) {
    if (x == targetX) return {x, true};
    float maxStep = speed * dt;
    float gap = targetX - x;
    if (std::abs(gap) <= maxStep) return {targetX, false};
    return {x + std::copysign(maxStep, gap), false};
}

glm::vec2 knockBackVelocity(float characterX, float sourceX, glm::vec2 push) {
    return {characterX < sourceX ? -push.x : push.x, push.y};
}

bool isZero(glm::vec2 v) {
    return glm::dot(v, v) < player_tuning::kZeroSquared;
}

bool squatPressDrops(Trigger::Time& keyDownTimer, float now) {
    // Ask before re-arming: the other way round, the timer would just have been restarted by this
    // very press.
    bool drops = !keyDownTimer.Trigger(now);
    keyDownTimer.RefreshTrigger(now);
    return drops;
}

void makeReadyGate(Trigger::Time& timer) {
    timer.FirstTrigger = true;
    timer.ToTriggerTime = 0;
    timer.AutoRefresh = false;
}

float climbY(float y, bool up, bool down, float climbSpeed, float dt) {
    // Up wins when both keys are held.
    if (up) return y + dt * climbSpeed;
    if (down) return y - dt * climbSpeed;
    return y;
}

}  // namespace game::control_rules
