#pragma once
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Relays for animation events: each passes its call on to another object as a named message that must
// be received (a missing receiver is logged).
class AnimatorBridge : public hm::Behaviour {
    HM_TYPE(AnimatorBridge)
    static void reflect(hm::TypeBuilder<AnimatorBridge>& t);
    hm::Handle<hm::GameObject> Handle;
    void Call(std::string MethodName);
};

// An elevator door's opening has ended: "OpenOver" to Handle.
class AnimatorBridgeElevatorDoor : public hm::Behaviour {
    HM_TYPE(AnimatorBridgeElevatorDoor)
    static void reflect(hm::TypeBuilder<AnimatorBridgeElevatorDoor>& t);
    hm::Handle<hm::GameObject> Handle;
    void OpenOver();
};

// The start canvas has played: "StartOver" to Target.
class AnimatorBridgeStartCanvasOver : public hm::Behaviour {
    HM_TYPE(AnimatorBridgeStartCanvasOver)
    static void reflect(hm::TypeBuilder<AnimatorBridgeStartCanvasOver>& t);
    hm::Handle<hm::GameObject> Target;
    void StartOver();
};

// An elevator's floor display: each floor shown is an animation event GetFloor(f); at TargetFloor the
// display stops and ArriveTargetDoing runs. Its animation runs at Speed.
class ElevatorLED : public hm::Behaviour {
    HM_TYPE(ElevatorLED)
    static void reflect(hm::TypeBuilder<ElevatorLED>& t);
    hm::Handle<hm::anim::Animator> aAnimator;
    std::function<void()> ArriveTargetDoing;
    float Speed = 1;
    float TargetFloor = 15;

    void update() override;
    void GetFloor(float f);
};

}  // namespace game
