/*
 * Turns animation events into calls on other objects. The three bridges forward a message by name
 * to the object in their handle and do nothing when it is gone. ElevatorLED instead sets its
 * animator's speed every frame and compares each reported floor with its target.
 */
#include "game/interactables/doors/animator_bridges.h"

#include "engine/core/messages.h"

namespace game {

HM_REGISTER(AnimatorBridge, "AnimatorBridge")
HM_REGISTER(AnimatorBridgeElevatorDoor, "AnimatorBridgeElevatorDoor")
HM_REGISTER(AnimatorBridgeStartCanvasOver, "AnimatorBridgeStartCanvasOver")
HM_REGISTER(ElevatorLED, "ElevatorLED")

void AnimatorBridge::reflect(hm::TypeBuilder<AnimatorBridge>& t) {
    t.field("Handle", &AnimatorBridge::Handle);
    t.method("Call", &AnimatorBridge::Call);
}

// The message name comes from the animation event itself, so one bridge can serve several events.
void AnimatorBridge::Call(std::string MethodName) {
    if (hm::GameObject* to = Handle.get()) hm::sendMessage(*to, MethodName, {}, true);
}

void AnimatorBridgeElevatorDoor::reflect(hm::TypeBuilder<AnimatorBridgeElevatorDoor>& t) {
    t.field("Handle", &AnimatorBridgeElevatorDoor::Handle);
    t.method("OpenOver", &AnimatorBridgeElevatorDoor::OpenOver);
}

void AnimatorBridgeElevatorDoor::OpenOver() {
    if (hm::GameObject* to = Handle.get()) hm::sendMessage(*to, "OpenOver", {}, true);
}

void AnimatorBridgeStartCanvasOver::reflect(hm::TypeBuilder<AnimatorBridgeStartCanvasOver>& t) {
    t.field("Target", &AnimatorBridgeStartCanvasOver::Target);
    t.method("StartOver", &AnimatorBridgeStartCanvasOver::StartOver);
}

void AnimatorBridgeStartCanvasOver::StartOver() {
    if (hm::GameObject* to = Target.get()) hm::sendMessage(*to, "StartOver", {}, true);
}

void ElevatorLED::reflect(hm::TypeBuilder<ElevatorLED>& t) {
    t.field("aAnimator", &ElevatorLED::aAnimator).field("Speed", &ElevatorLED::Speed).field("TargetFloor", &ElevatorLED::TargetFloor);
    t.method("GetFloor", &ElevatorLED::GetFloor);
}

// Speed is written again every frame, so a change to the field takes effect at the next update.
void ElevatorLED::update() {
    if (hm::anim::Animator* animator = aAnimator.get()) animator->speed = Speed;
}

// The comparison is exact, so the event must carry the same number as TargetFloor: with 15, an
// event of 14 or 15.5 is ignored.
void ElevatorLED::GetFloor(float f) {
    if (f != TargetFloor) return;
    // The animator is switched off before the callback runs, so the callback finds the display
    // already stopped.
    if (hm::anim::Animator* animator = aAnimator.get()) animator->setEnabled(false);
    if (ArriveTargetDoing) ArriveTargetDoing();
}

}  // namespace game
