#pragma once
#include <glm/glm.hpp>

#include "game/foundation/triggers/trigger.h"
#include "game/level/player_state.h"

// The arithmetic of a player character's control, free of the world: the controller gathers what it
// sensed into these structs and applies what comes back.
namespace game::control_rules {

// -1, 0 or 1 from the two direction keys; both or neither give 0, and squatting (outside aim mode)
// stops sideways movement.
float horizontalDirection(bool left, bool right, bool squat, bool aimMode);

// Horizontal velocities of running, walking and crawling (units per second). They use the nominal frame
// delta, so the speed is the same at any frame rate.
float runVelocityX(float xforce, float direction);
float walkVelocityX(float xforce, float walkSpeed, float direction);
float crawlVelocityX(float xforce, float crawlSpeed, float direction);

// The speed limit: |vx| at most `limit`, unless knocked back.
float limitSpeedX(float vx, float limit, bool hurt);

// The x scale a facing direction gives; 0 keeps the current one.
float facingScaleX(float direction, float currentScaleX);

struct JumpGate {
    bool jumpKeyDown = false;
    bool aimMode = false;
    PlayerState state = PlayerState::Normal;
    bool rolling = false;
    bool grounded = false;
    bool hurtFlying = false;
};
// A jump needs the key, the ground, state Normal, and no aiming, rolling or knock-back.
bool canJump(const JumpGate& gate);

struct RollGate {
    bool rollKeyDown = false;
    PlayerState state = PlayerState::Normal;
    bool middleGround = false;
    float velocityY = 0;
};
// The key is tested first, so the cooldown is only read (and never re-armed) by an actual press.
bool canRoll(const RollGate& gate, Trigger::Time& rollTimer);

struct RollStep {
    float x = 0;
    bool done = false;  // the target was already reached: the roll ends this frame
};
// One frame of a roll towards targetX at `speed` units per second; the last step lands on the target.
RollStep rollStep(float x, float targetX, float speed, float dt);

// The velocity a knock-back gives: push.x away from the source (a source to the right pushes left),
// push.y as given.
glm::vec2 knockBackVelocity(float characterX, float sourceX, glm::vec2 push);
bool isZero(glm::vec2 v);

// The double-tap drop through a pass-through platform: a squat press drops the character when the
// previous press was less than one cycle ago. The timer is re-armed by every press.
bool squatPressDrops(Trigger::Time& keyDownTimer, float now);

// A gate timer that is due at once, with automatic refresh off: the first action it guards is never
// lost. Its cycle is kept.
void makeReadyGate(Trigger::Time& timer);

// One frame of a ladder climb: the new y (up or down at `climbSpeed` units per second).
float climbY(float y, bool up, bool down, float climbSpeed, float dt);

}  // namespace game::control_rules
