/*
 * Runs a pipe's steam as a three-state cycle. A hit on the tube reaches OpenBig, which starts the
 * burst, and each update shows the current state and then lets steamStep, a function without side
 * effects, work out the next one from the game clock.
 */
#include "game/monsters/targets/steam.h"

#include "game/foundation/base/GameTimer.h"

namespace game {

HM_REGISTER(SceneObject_Steam, "SceneObject_Steam")
HM_REGISTER(SceneObject_SteamTube, "SceneObject_SteamTube")

SteamCycle steamStep(SteamCycle cycle, float dt, float steamOverTime, float supplementOverTime) {
    switch (cycle.state) {
        // No step leads out of Little; OpenBig is what starts a burst.
        case SteamCycle::State::Little:
            cycle.steamTime = cycle.supplementTime = 0;
            break;
        case SteamCycle::State::Big:
            cycle.steamTime += dt;
            // Time beyond the limit is not carried into the pause. With dt 0.5 and a limit of 15,
            // a burst timed from zero ends on its 30th step.
            if (cycle.steamTime >= steamOverTime) cycle.state = SteamCycle::State::Supplement;
            break;
        case SteamCycle::State::Supplement:
            cycle.supplementTime += dt;
            if (cycle.supplementTime >= supplementOverTime) cycle.state = SteamCycle::State::Little;
            break;
    }
    return cycle;
}

void SceneObject_Steam::reflect(hm::TypeBuilder<SceneObject_Steam>& t) {
    t.field("animator", &SceneObject_Steam::animator)
        .field("state", &SceneObject_Steam::state)
        .field("steamOverTime", &SceneObject_Steam::steamOverTime)
        .field("supplementOverTime", &SceneObject_Steam::supplementOverTime)
        .field("tubeCollider", &SceneObject_Steam::tubeCollider);
    t.method("OpenBig", &SceneObject_Steam::OpenBig);
}

void SceneObject_Steam::OpenBig() {
    if (state == State::Little) state = State::Big;
}

void SceneObject_Steam::update() {
    // Indexed by the numeric value of State, so the order must match Little 0, Big 1, Supplement
    // 2.
    static const char* const pictures[] = {"steam-little", "steam-big", "steam-stop"};
    if (hm::Collider* tube = tubeCollider.get()) tube->setEnabled(state == State::Little);
    if (hm::anim::Animator* a = animator.get()) a->play(pictures[static_cast<int>(state)]);
    // The step comes after the collider and the picture are set, so a state reached here is shown
    // from the next update on.
    SteamCycle next = steamStep({state, steamTime, supplementTime}, GameTimer::DeltaTime(), steamOverTime,
                                supplementOverTime);
    state = next.state;
    steamTime = next.steamTime;
    supplementTime = next.supplementTime;
}

void SceneObject_SteamTube::reflect(hm::TypeBuilder<SceneObject_SteamTube>& t) {
    t.field("sceneObject_Steam", &SceneObject_SteamTube::sceneObject_Steam);
    t.method("OnMonsterHurt", &SceneObject_SteamTube::OnMonsterHurt)
        .method("PlayerShotNormal", &SceneObject_SteamTube::PlayerShotNormal)
        .method("BeHurt", &SceneObject_SteamTube::BeHurt);
}

void SceneObject_SteamTube::OnMonsterHurt(PlayerControl* player) {
    BeHurt(player);
}

void SceneObject_SteamTube::PlayerShotNormal(PlayerControl* player) {
    BeHurt(player);
}

void SceneObject_SteamTube::BeHurt(PlayerControl*) {
    // Hits during a burst or a pause change nothing, because OpenBig acts on Little alone.
    if (SceneObject_Steam* steam = sceneObject_Steam.get()) steam->OpenBig();
}

}  // namespace game
