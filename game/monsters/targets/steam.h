#pragma once
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"

namespace game {

class PlayerControl;

// The steam of a split pipe: a little wisp until the pipe is hit, then a big burst for steamOverTime,
// then a pause for supplementOverTime while the pipe fills again, then little once more.
struct SteamCycle {
    enum class State { Little = 0, Big = 1, Supplement = 2 };
    State state = State::Little;
    float steamTime = 0;
    float supplementTime = 0;
};
// One frame of the cycle on the game clock's delta.
SteamCycle steamStep(SteamCycle cycle, float dt, float steamOverTime, float supplementOverTime);

// The steam behaviour: plays "steam-little", "steam-big" or "steam-stop", and keeps the pipe's collider
// on only while the steam is little.
class SceneObject_Steam : public hm::Behaviour {
    HM_TYPE(SceneObject_Steam)
    static void reflect(hm::TypeBuilder<SceneObject_Steam>& t);
    using State = SteamCycle::State;

    hm::Handle<hm::anim::Animator> animator;
    State state = State::Little;
    float steamTime = 0;
    float steamOverTime = 15;
    float supplementTime = 0;
    float supplementOverTime = 5;
    hm::Handle<hm::Collider> tubeCollider;

    // Little becomes big; any other state is left alone.
    void OpenBig();
    void update() override;
};

// The pipe: a blow, a shot or BeHurt bursts its steam while the steam is little.
class SceneObject_SteamTube : public hm::Behaviour {
    HM_TYPE(SceneObject_SteamTube)
    static void reflect(hm::TypeBuilder<SceneObject_SteamTube>& t);

    hm::Handle<SceneObject_Steam> sceneObject_Steam;

    void OnMonsterHurt(PlayerControl* player);
    void PlayerShotNormal(PlayerControl* player);
    void BeHurt(PlayerControl* player);
};

}  // namespace game
