/*
 * Turns the input record into velocity, facing scale and a full-body picture for the character.
 * Control runs as an ordered chain of stages, and an early return in one of them keeps the later
 * ones from overriding what it set. A roll spans several calls: roll() stores the target and the
 * Rolling stage carries the body there. The ladder has its own path, where LadderReach hands the
 * character to the ladder in reach and ladderControl moves the body by position until the climb
 * ends.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/physics/physics_world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/foundation/util/layer_map.h"
#include "game/player/control_rules.h"
#include "game/player/player_control.h"
#include "game/player/sensing/ground.h"
#include "game/player/survey_rules.h"
#include "game/player/survey_target.h"

// The movement part of PlayerControl: Control step by step, the ladder, the speed limit.
namespace game {

namespace rules = control_rules;

// Replaces only the x velocity and passes y through, so a jump or fall goes on undisturbed. The
// direction comes from horizontalDirection, which must be set before the call.
void PlayerControl::run() {
    glm::vec2 v = velocity();
    float vx = aState == State::Crawl ? rules::crawlVelocityX(xforce, CrawlSpeed, horizontalDirection)
                                      : rules::runVelocityX(xforce, horizontalDirection);
    setVelocity({vx, v.y});
}

void PlayerControl::walk() {
    glm::vec2 v = velocity();
    setVelocity({rules::walkVelocityX(xforce, walkSpeed, horizontalDirection), v.y});
}

// A turn also resets the y and z scale to 1. When the facing already fits, the transform is not
// written at all.
void PlayerControl::face(float direction) {
    glm::vec3 scale = transform().localScale();
    float x = rules::facingScaleX(direction, scale.x);
    if (x != scale.x) transform().setLocalScale({x, 1, 1});
}

// The idle branches of Control and noControl ask this before they set the stand picture, so they
// leave the picture alone right after a push or pull.
bool PlayerControl::previousFullIsPushOrPull() const {
    const std::string& previous = aThreePartAniamtorController.PreviousFullState;
    return previous == "pull" || previous == "pull2" || previous == "push" || previous == "push2";
}

void PlayerControl::Control() {
    const PlayerControlInput& in = aPlayerControlInput;
    glm::vec2 v = velocity();
    // 1. A single player's separation request; while the clone is being called, the body waits.
    separationRequest();
    if (separateMode == SeparateMode::becoming) {
        ZeroRigibody();
        return;
    }
    // 2-4. Landing sound, the falling feet, the end of a super jump.
    if (v.y < 0) {
        // Remembers that a fall took place, so the landing sound plays once. With y velocities of
        // -3, -1, 0, 0 it plays in the third step and not in the fourth.
        dropInCheckCycle = true;
    } else if (v.y == 0 && dropInCheckCycle) {
        dropInCheckCycle = false;
        playJumpOnGroundSound();
    }
    if (hm::GameObject* foot = Foot.get()) {
        if (foot->activeSelf() != (v.y < 0)) foot->setActive(v.y < 0);
    }
    bool onGround = IsGround();
    // Ground contact alone is not enough: the feet may still touch while the body already moves
    // up, and that step must not end the super jump.
    if (SuperJumping && onGround && v.y == 0) {
        hm::log::info("SuperJumping = false;");
        SuperJumping = false;
    }
    // 5-8. Pictures that hold the character.
    if (JumpOnceAnimator) return;
    // A key press here only releases the pose and is used up by it. In the push and pull poses
    // below, the same press goes on to the later stages and can act at once.
    if (fullIs("push2") || fullIs("pull2")) {
        if (in.AnyKeyDown()) setFull("stand");
        return;
    }
    if (fullIs("push") || fullIs("pull")) {
        if (!in.AnyKeyDown()) return;
        setFull("stand");
    }
    // The hurt picture blocks control only together with HurtFlying; an ordinary hit leaves the
    // character steerable.
    if (fullIs("save") || (HurtFlying && fullIs("hurt"))) return;
    // 9. The super-jump pose, or the double-tap drop through a pass-through platform.
    if (in.IsKeyDownSwitchSuperJump()) {
        // While aiming, the key does nothing, and the platform drop in the other branch is not
        // examined in that step either.
        if (!AimMode) {
            setFull(ForwardIsNotRoad() ? "pull" : "push");
            ZeroRigibody();
            return;
        }
    } else if (!AimMode && OnTheGround && in.DownOneceDown()) {
        if (rules::squatPressDrops(KeyDownTimer, GameTimer::TotalTime)) {
            if (Ground* platform = OnTheGround.get()) platform->Down(*this);
        }
    }
    // 10. Rolling.
    if (Rolling) {
        float x = transform().position().x;
        // The roll lasts while the duck picture is shown and the target x is not reached. If
        // something else changes the picture, the other branch ends the roll and restores the
        // monster collision.
        if (fullIs("duck") && x != rollPosition.x) {
            setMonsterCollision(false);
            auto step = rules::rollStep(x, rollPosition.x, RollSpeed, GameTimer::DeltaTime());
            glm::vec3 at = transform().position();
            transform().setPosition({step.x, at.y, at.z});
            v = velocity();
            // The roll moves the position directly, so x velocity is 0. Falling is kept and rising
            // is cut: y of -3 stays -3, y of 4 becomes 0.
            setVelocity({0, std::min(v.y, 0.0f)});
            transform().setLocalScale(BeforRollScale);
        } else {
            Rolling = false;
            transform().setLocalScale(BeforRollScale);
            setMonsterCollision(true);
        }
        horizontalDirection = 0;
        return;
    }
    // 11-12. Direction, and ground braking.
    horizontalDirection =
        rules::horizontalDirection(in.IsLeftMove(), in.IsRightMove(), in.IsSquat(), AimMode);
    v = velocity();
    // Grounded x velocity is cleared in each step, so the character stops unless a branch below
    // sets it again. Hurt characters are exempt and keep their knockback.
    if (onGround && !isBeHurt() && !HurtFlying) setVelocity({0, v.y});
    // 13. On the ground.
    if (onGround && !HurtFlying) {
        rules::JumpGate jump{in.UpOneceDown(), AimMode, aState, Rolling, onGround, HurtFlying};
        if (rules::canJump(jump)) {
            playJumpUpSound();
            if (hm::Rigidbody* body = playerBody.get()) body->addForce({0, yforce});
        }
        if (in.AttackDown() && (fullIs("stand") || fullIs("run")))
            hm::sendMessage(gameObject(), "UnarmedAttack");
        // An attack picture ends the step here, which keeps walking, squatting and rolling out of
        // it.
        if (fullIs("attack1") || fullIs("attack2")) return;
        if (horizontalDirection != 0) {
            // The aiming walk does not call face, so the character can step backwards while it
            // aims. With an index of -1 a character in the normal state matches no branch and gets
            // no walking speed.
            if (AimMode && AimAngleIndex != -1) {
                walk();
                aThreePartAniamtorController.SetWalkMove(true);
            } else if (aState == State::CarryObject) {
                walk();
                aThreePartAniamtorController.SetWalkMove(true);
                face(horizontalDirection);
            } else if (!AimMode) {
                run();
                face(horizontalDirection);
                setFull(aState == State::Crawl ? "crawl" : "run");
            }
        } else if (AimMode || aState == State::CarryObject) {
            aThreePartAniamtorController.SetWalkMove(false);
        } else if (in.IsSquat() && (fullIs("stand") || fullIs("run") || fullIs("jump-down"))) {
            setVelocity({0, velocity().y});
            setFull("down");
            aThreePartAniamtorController.SetSquat();
        } else if (!previousFullIsPushOrPull() && !in.IsSquat()) {
            setFull(aState == State::Crawl ? "crawl" : "stand");
            aThreePartAniamtorController.SetStand();
        }
        // The gate starts with middleGround false. The ground test is made only after key and
        // state have passed, and canRoll must see its result.
        rules::RollGate gate{in.IsRollDown(), aState, false, velocity().y};
        if (gate.rollKeyDown && gate.state == State::Normal) {
            gate.middleGround = IsMiddleGround();
            if (rules::canRoll(gate, RollTimer)) {
                // A held direction decides which way the roll goes; without one, the present
                // facing does.
                if (horizontalDirection != 0) transform().setLocalScale({horizontalDirection, 1, 1});
                roll(transform().localScale().x > 0 ? 1.0f : -1.0f);
                return;
            }
        }
    }
    // 14. In the air: full running control.
    if (!onGround && !HurtFlying) {
        // Airborne movement goes through run even while aiming or carrying, and walk is not used
        // here.
        run();
        face(horizontalDirection);
    }
    // 15. The airborne pictures, and a character held still in the air by a platform its feet rays miss
    // is pushed on along its facing. On the ground a character at rest stays at rest.
    if (aState != State::Normal || onGround) return;
    v = velocity();
    setFull(v.y > 0 ? "jump-up" : "jump-down");
    // The threshold is a squared length: 1e-10 means a speed below 0.00001 units per second. The
    // velocity was read after the run above, so this catches a body that is still at rest after
    // steering.
    if (glm::dot(v, v) < player_tuning::kZeroSquared && OnTheGround) {
        horizontalDirection = transform().localScale().x < 0 ? -1.0f : 1.0f;
        run();
        setFull("run");
    }
}

// Only prepares the roll; the following Control calls do the moving. Rolling and the duck picture
// must be set together, because the Rolling stage ends the roll when the picture differs.
void PlayerControl::roll(float direction) {
    AimAngleIndex = 3;
    AimMode = false;
    glm::vec3 scale = transform().localScale();
    scale.x = direction;
    transform().setLocalScale(scale);
    BeforRollScale = scale;
    Rolling = true;
    setFull("duck");
    glm::vec3 at = transform().position();
    // From x = 10 with a distance of 3 and direction -1, the target is 7.
    rollPosition = {at.x + rollDistance * direction, at.y, at.z};
    RollTimer.RefreshTrigger();
}

// Records the speeds before limiting them, so NowMoveSpeedX and NowJumpSpeedY can exceed what the
// body keeps. Crawling also removes vertical speed. The body is written only if something changed.
void PlayerControl::ControlSpeed() {
    glm::vec2 v = velocity();
    NowMoveSpeedX = v.x;
    NowJumpSpeedY = v.y;
    glm::vec2 limited{rules::limitSpeedX(v.x, fMaxForceSpeedX, isBeHurt() || HurtFlying), v.y};
    if (aState == State::Crawl) limited.y = 0;
    if (limited != v) setVelocity(limited);
}

// Compares positions rather than velocity, so a body pushing against a wall without moving yields
// 0. Going from 2.0 to 1.9 yields -1.
void PlayerControl::SetMoveDirectionNumber() {
    float x = transform().position().x;
    MoveDirection = x < PreviousXPosition ? -1.0f : (x > PreviousXPosition ? 1.0f : 0.0f);
    PreviousXPosition = x;
}

// Leaves a character in the air alone so that it finishes its fall; only one on the ground is
// stopped.
void PlayerControl::noControl() {
    if (separateMode == SeparateMode::backing || !IsGround()) return;
    if (aState == State::Normal && !previousFullIsPushOrPull()) setFull("stand");
    if (aState == State::Crawl) setFull("crawl");
    ZeroRigibody();
}

void PlayerControl::carryCheck() {
    if (aState != State::CarryObject || !IsGround()) return;
    const PlayerControlInput& in = aPlayerControlInput;
    if (in.AttackDown() || in.SwitchAimModeDown() || in.AddHpDown()) {
        setFull("stand");
        LoseOil();
    }
}

void PlayerControl::ladderControl() {
    const PlayerControlInput& in = aPlayerControlInput;
    bool up = in.IsUp(), down = in.IsDown();
    // Going down onto solid floor ends the climb. A pass-through platform does not, so the ladder
    // can be followed through it.
    if (IsGround() && !IsOnPenetrateGround() && down) {
        SetNoClimbToNormal();
        return;
    }
    if (up || down) {
        aThreePartAniamtorController.SetClimbMove(true);
    } else if (WaitOnceFrameToClimb) {
        WaitOnceFrameToClimb = false;
    } else {
        aThreePartAniamtorController.SetClimbMove(false);
    }
    glm::vec3 at = transform().position();
    // Keeps the body centred on the ladder in each call.
    if (LadderPart* reach = ladderPart()) at.x = reach->middleX();
    if (up || down) {
        if (hm::GameObject* anchor = ShotLightAnchor.get())
            anchor->transform().setLocalEulerAngles({0, 0, up ? 90.0f : -90.0f});
        transform().setLocalScale({1, 1, 1});
    }
    at.y = rules::climbY(at.y, up, down, ClimbSpeed, GameTimer::DeltaTime());
    transform().setPosition(at);
    if (up || down) return;
    bool left = in.IsLeftMove(), right = in.IsRightMove();
    // Neither side or both sides held means no step off the ladder. Up or down has already
    // returned, so climbing takes precedence over leaving.
    if (left == right) return;
    float side = left ? -1.0f : 1.0f;
    aState = State::Normal;
    transform().setLocalScale({side, 1, 1});
    setVelocity({side, 0});
    setFull("jump-down");
    // Needed to bring gravity back, which SetClimb set to 0.
    SetNoClimbToNormal();
}

void PlayerControl::LadderReach() {
    LadderPart* reach = ladderPart();
    if (!reach || fullIs("jump-down") || aState != State::Normal || AimMode || !Controllable) return;
    const PlayerControlInput& in = aPlayerControlInput;
    if (in.IsUp() && survey_rules::mountsFromBelow(transform().position().y, reach->top())) {
        // On solid floor, down must not mount: ladderControl would end the climb at once on the
        // same key.
        reach->OnSurvey(this);
    } else if (in.IsDown() && (!IsGround() || IsOnPenetrateGround())) {
        reach->OnSurvey(this);
    }
}

}  // namespace game
