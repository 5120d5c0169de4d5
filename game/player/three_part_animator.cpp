/*
 * Switches a character between one whole-body animator and a separate upper and lower pair, so
 * that the two are not drawn over each other. The full-state setters start Full and shut down Up
 * and Down; Aim, Shoot and CarryOil do the reverse, and Hide shuts down all three. Walking and
 * climbing are halted through the animator's enabled flag instead, which leaves the part visible.
 * The codec at the end reads the rig from JSON and remaps its references.
 */
#include "game/player/three_part_animator.h"

#include "engine/core/game_object.h"
#include "game/foundation/util/member_codec.h"

namespace game {

namespace {
// Indexed by the value of AimDirection, so both tables must keep the enum's order: Horizontal is 3
// and picks "aim-90" here and "fire-90" below.
constexpr const char* kAimStates[] = {"aim-up", "aim-u45", "aim-u15", "aim-90", "aim-d15", "aim-d45"};
constexpr const char* kShootStates[] = {"fire-up", "fire-u45", "fire-u15", "fire-90", "fire-d15", "fire-d45"};
}  // namespace

const char* ThreePartAnimatorController::aimState(AimDirection direction) {
    return kAimStates[static_cast<int>(direction)];
}

const char* ThreePartAnimatorController::shootState(AimDirection direction) {
    return kShootStates[static_cast<int>(direction)];
}

// Both switches are needed: resetPart deactivates the object, while SetWalkMove(false) and
// SetClimbMove(false) disable only the animator.
void ThreePartAnimatorController::activate(hm::anim::Animator* part) {
    if (!part) return;
    if (!part->gameObject().activeSelf()) part->gameObject().setActive(true);
    if (!part->enabled()) part->setEnabled(true);
}

// The order matters. The idle state is started and evaluated while the object is still active, so
// the part does not reappear in its old pose when activate brings it back. A part that is already
// inactive is left alone, which lets callers reset without asking first.
void ThreePartAnimatorController::resetPart(hm::anim::Animator* part, const char* idle) {
    if (!part || !part->gameObject().activeInHierarchy()) return;
    part->playFromStart(idle);
    part->evaluate();
    part->gameObject().setActive(false);
}

void ThreePartAnimatorController::resetFull() {
    resetPart(Full.get(), "stand");
}

void ThreePartAnimatorController::SetFullState(const std::string& name) {
    if (hm::anim::Animator* full = Full.get()) {
        activate(full);
        full->play(name);
    }
    resetPart(Up.get(), "none");
    resetPart(Down.get(), "none");
    // Recorded even when the rig has no Full part.
    PreviousFullState = name;
}

void ThreePartAnimatorController::SetFullStateStrong(const std::string& name) {
    if (hm::anim::Animator* full = Full.get()) {
        activate(full);
        // Unlike SetFullState, this names layer 0 and start time 0 and evaluates at once, so the
        // first pose is applied within the call.
        full->play(name, 0, 0.0f);
        full->evaluate();
    }
    resetPart(Up.get(), "none");
    resetPart(Down.get(), "none");
    PreviousFullState = name;
}

bool ThreePartAnimatorController::check(const hm::Handle<hm::anim::Animator>& part, const std::string& name) {
    const hm::anim::Animator* animator = part.get();
    // An inactive part reports no state at all. While the character aims, CheckFullState is
    // therefore false for every name, including the idle state Full was reset to.
    if (!animator || !animator->gameObject().activeInHierarchy()) return false;
    return animator->isState(name);
}

bool ThreePartAnimatorController::CheckFullState(const std::string& name) const {
    return check(Full, name);
}

bool ThreePartAnimatorController::CheckUpState(const std::string& name) const {
    return check(Up, name);
}

bool ThreePartAnimatorController::CheckDownState(const std::string& name) const {
    return check(Down, name);
}

// Full goes first, so the whole body is not drawn together with the halves. Down is only switched
// on here; what the legs play is left to ResetWalk and SetWalkMove.
void ThreePartAnimatorController::Aim(AimDirection direction) {
    resetFull();
    activate(Up.get());
    activate(Down.get());
    if (hm::anim::Animator* up = Up.get()) up->play(aimState(direction));
}

void ThreePartAnimatorController::Shoot(AimDirection direction) {
    resetFull();
    activate(Up.get());
    activate(Down.get());
    if (hm::anim::Animator* up = Up.get()) up->play(shootState(direction));
}

void ThreePartAnimatorController::CarryOil() {
    resetFull();
    activate(Up.get());
    if (hm::anim::Animator* up = Up.get()) up->play("carry-oil");
    activate(Down.get());
}

void ThreePartAnimatorController::Hide() {
    resetFull();
    resetPart(Up.get(), "none");
    resetPart(Down.get(), "none");
}

void ThreePartAnimatorController::ResetWalk() {
    if (hm::anim::Animator* down = Down.get()) {
        activate(down);
        down->play("none");
    }
}

// Stopping disables the animator but keeps its object active, so the legs freeze in mid-step
// instead of vanishing. Starting does not activate the object: a Down that was reset stays hidden
// until activate runs.
void ThreePartAnimatorController::SetWalkMove(bool moving) {
    hm::anim::Animator* down = Down.get();
    if (!down) return;
    if (moving) {
        down->setEnabled(true);
        down->play("walk");
    } else {
        down->setEnabled(false);
    }
}

// Works like SetWalkMove: a climber who stops holds the current ladder pose.
void ThreePartAnimatorController::SetClimbMove(bool moving) {
    hm::anim::Animator* full = Full.get();
    if (!full) return;
    if (moving) {
        full->setEnabled(true);
        full->play("ladder");
    } else {
        full->setEnabled(false);
    }
}

void ThreePartAnimatorController::SetStand() {
    if (hm::anim::Animator* parent = Parent.get()) parent->play("parent-stand");
}

void ThreePartAnimatorController::SetSquat() {
    if (hm::anim::Animator* parent = Parent.get()) parent->play("parent-squat");
}

void ThreePartAnimatorController::SetNone() {
    if (hm::anim::Animator* parent = Parent.get()) parent->play("parent-none");
}

}  // namespace game

namespace hm {

bool FieldCodec<game::ThreePartAnimatorController>::read(const Json& j, game::ThreePartAnimatorController& out,
                                                        const RefResolver& refs, std::string& error) {
    using R = game::ThreePartAnimatorController;
    return game::readMembers(j, out, refs, error, game::member("Parent", &R::Parent), game::member("Full", &R::Full),
                             game::member("Up", &R::Up), game::member("Down", &R::Down),
                             game::member("PreviousFullState", &R::PreviousFullState));
}

// Covers the four handles only, as PreviousFullState is plain text. A handle added to the rig has
// to be listed both here and in read.
void FieldCodec<game::ThreePartAnimatorController>::remap(game::ThreePartAnimatorController& value,
                                                         const RefRemap& remap) {
    remap.apply(value.Parent);
    remap.apply(value.Full);
    remap.apply(value.Up);
    remap.apply(value.Down);
}

}  // namespace hm
