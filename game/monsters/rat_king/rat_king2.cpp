/*
 * Runs at the player each frame until she is in reach, then plays the catch and restarts the scene
 * after it. The decision is made in update alone, without the mode rules of the first form: once
 * caught is set it stops both the running and a second catch. afterCatch then waits for the length
 * of the animation before the fade.
 */
#include "game/monsters/rat_king/rat_king2.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/ghoul/ghoul_rules.h"
#include "game/monsters/rat_king/rat_king_rules.h"
#include "game/player/simple_player.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(RatKing2, "RatKing2")

void RatKing2::reflect(hm::TypeBuilder<RatKing2>& t) {
    t.field("player", &RatKing2::player)
        .field("walkSpeed", &RatKing2::walkSpeed)
        .field("nearDistanceObject", &RatKing2::nearDistanceObject)
        .field("animator", &RatKing2::animator)
        .field("caught", &RatKing2::caught);
}

void RatKing2::start() {
    inScene = hm::Handle<SmallScene>(gameObject().getComponentInParent<SmallScene>());
    if (!player) player = hm::Handle<Player>(Player::active());
}

void RatKing2::update() {
    if (caught) return;
    Player* p = player.get();
    if (!p) return;
    hm::anim::Animator* a = animator.get();
    const glm::vec3 at = transform().position();
    const glm::vec3 her = p->transform().position();
    const hm::GameObject* marker = nearDistanceObject.get();
    // Measured anew each frame, so moving the marker relative to the rat king changes the reach.
    // With the marker 0.8 away she is caught at 0.8 or less; without a marker only at distance 0.
    const float reach = marker ? planeDistance(at, marker->transform().position()) : 0.0f;
    if (planeDistance(at, her) <= reach) {
        // Stays 0 without an animator, which leaves afterCatch no animation to wait for.
        float length = 0;
        if (a) {
            a->playFromStart("RK2-catch01");
            length = a->currentStateLength();
        }
        p->gameObject().setActive(false);
        caught = true;
        hm::log::info("caught");
        startRoutine(afterCatch(length));
        return;
    }
    if (a) a->play("RK2-run01");
    glm::vec3 scale = transform().localScale();
    scale.x = faceSignTowards(at.x, her.x, scale.x < 0 ? -1.0f : 1.0f) * std::abs(scale.x);
    transform().setLocalScale(scale);
    transform().setPosition(pursuitStep(at, {her.x, at.y, at.z}, walkSpeed, GameTimer::DeltaTime()));
}

// Takes the wait by value and touches no member, so it reads nothing from the rat king once
// started.
hm::Routine RatKing2::afterCatch(float seconds) {
    co_await hm::seconds(seconds);
    GameSystem* system = GameSystem::active();
    if (!system) {
        hm::log::warning("<color=red>鼠王抓到了人，但沒有GameSystem淡出，直接重載入場景</color>");
        scene::Restart();
        co_return;
    }
    system->fadeToBlack([] { scene::Restart(); }, 1);
}

}  // namespace game
