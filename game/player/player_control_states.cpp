/*
 * Each setter brings aState, the picture and the matching lights or gravity into line in one call,
 * so callers need not touch them separately. Some come in pairs that undo each other: SetClimb
 * with SetNoClimbToNormal for gravity, and Hide with Show for lights and control. The super-jump
 * functions work with Control, which clears SuperJumping on landing.
 */
#include "engine/core/log.h"
#include "game/player/player_control.h"

// The state setters of PlayerControl that interactables, story commands and the level call.
namespace game {

// Does not restore gravity, so a climb has to be left through SetNoClimbToNormal.
void PlayerControl::SetNormal() {
    aState = State::Normal;
    if (hm::GameObject* light = ShotLight.get()) light->setActive(false);
    setFull("stand");
}

void PlayerControl::SetCrawl() {
    aState = State::Crawl;
    setFull("crawl");
    if (hm::GameObject* light = ShotLight.get()) light->setActive(true);
}

void PlayerControl::SetClimb() {
    if (hm::GameObject* anchor = ShotLightAnchor.get()) anchor->transform().setLocalEulerAngles({0, 0, 90});
    transform().setLocalScale({1, 1, 1});
    WaitOnceFrameToClimb = true;
    setFull("ladder");
    aState = State::Climb;
    // With no gravity and no velocity the body hangs still, and ladderControl alone moves it by
    // position.
    setGravityScale(0);
    ZeroRigibody();
}

void PlayerControl::SetNoClimbToNormal() {
    if (hm::GameObject* anchor = ShotLightAnchor.get()) anchor->transform().setLocalEulerAngles({0, 0, 0});
    // Enabled first, so that the stand picture can play even if the animator was switched off.
    if (hm::anim::Animator* full = aThreePartAniamtorController.Full.get()) full->setEnabled(true);
    setFull("stand");
    aState = State::Normal;
    setGravityScale(OriginGravityScale);
}

void PlayerControl::SetCarryOil() {
    aThreePartAniamtorController.CarryOil();
    aState = State::CarryObject;
}

void PlayerControl::Hide() {
    aThreePartAniamtorController.Hide();
    if (hm::GameObject* light = ShotLight.get()) light->setActive(false);
    // A lantern shining out of a shut wardrobe would give the hiding place away.
    for (hm::render::Light* light : gameObject().getComponentsInChildren<hm::render::Light>()) {
        // Only lights that were lit are remembered, so Show does not light a lamp that was already
        // out. A second Hide finds them dark and adds nothing twice.
        if (!light->enabled()) continue;
        light->setEnabled(false);
        lightsPutOutToHide_.emplace_back(light);
    }
    aState = State::Hide;
    Controllable = false;
}

// Turns the shot light on whatever it was before hiding, and ends in the normal state whatever
// state came before. Lights destroyed in the meantime are skipped through their handles.
void PlayerControl::Show() {
    setFull("stand");
    if (hm::GameObject* light = ShotLight.get()) light->setActive(true);
    for (const hm::Handle<hm::render::Light>& handle : lightsPutOutToHide_) {
        if (hm::render::Light* light = handle.get()) light->setEnabled(true);
    }
    lightsPutOutToHide_.clear();
    aState = State::Normal;
    Controllable = true;
}

void PlayerControl::StopAndStand() {
    ZeroRigibody();
    setFull("stand");
}

// Sets the picture again to fit the present state. Crawling and hiding are left as they are.
void PlayerControl::SetNormalCorrectAnimationState() {
    switch (aState) {
        case State::Climb:
            SetClimb();
            startRoutine(climbPictureNextFrame());
            break;
        case State::CarryObject:
            SetCarryOil();
            startRoutine(carryPictureNextFrame());
            break;
        case State::Normal:
            // The push and pull poses stay; push2 and pull2 give way to standing.
            if (!fullIs("pull") && !fullIs("push")) setFull("stand");
            break;
        default:
            break;
    }
}

// Waits a frame so that the ladder picture set by SetClimb is in place before its movement is
// stopped.
hm::Routine PlayerControl::climbPictureNextFrame() {
    co_await hm::nextFrame();
    aThreePartAniamtorController.SetClimbMove(false);
}

hm::Routine PlayerControl::carryPictureNextFrame() {
    co_await hm::nextFrame();
    aThreePartAniamtorController.SetWalkMove(false);
}

void PlayerControl::StartAgainstAnimation() {
    setFull("HurtPull");
}

void PlayerControl::EndAgainstAnimation() {
    setFull("stand");
}

void PlayerControl::StartJumpDownAnimation() {
    setFull("jump-down");
}

void PlayerControl::ZeroRigibody() {
    setVelocity({0, 0});
}

// Cancels a fall but not a rise: y of -5 becomes 0, y of 3 stays.
void PlayerControl::IfLowerZeroThenZeroRigibodyY() {
    glm::vec2 v = velocity();
    if (v.y < 0) setVelocity({v.x, 0});
}

void PlayerControl::refillHp() {
    HP.V(HP.max);
}

// The flag stays up until Control finds the character on the ground with no vertical speed.
void PlayerControl::pullSuperJump() {
    SuperJumping = true;
    if (hm::Rigidbody* body = playerBody.get()) body->addForce({0, yforce * pullSuperJumpScale});
}

void PlayerControl::pushSuperJump() {
    SuperJumping = true;
    if (hm::Rigidbody* body = playerBody.get()) body->addForce({0, yforce * pushSuperJumpScale});
}

// Moves from the held pose to its second picture, which Control keeps until a key is pressed.
// Other pictures are unaffected.
void PlayerControl::OverLetSuperJump() {
    if (fullIs("push")) {
        setFull("push2");
    } else if (fullIs("pull")) {
        setFull("pull2");
    }
}

void PlayerControl::playJumpUpSound() {
    playSound(jumpUpSound);
}

void PlayerControl::playJumpOnGroundSound() {
    playSound(jumpOnGroundSound);
}

}  // namespace game
