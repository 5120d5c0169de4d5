/*
 * Drives the chase from appearance to catch, leaving the choices to ratKingStep. update gathers
 * the distance and the animator's state, lets the rules decide, then applies the answer to the
 * mode, the animator and the position. With the default mode nothing moves until startToRun is
 * called. catchPlayer, called from outside update, ends the chase by setting a mode in which the
 * rules ask for nothing.
 */
#include "game/monsters/rat_king/rat_king.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/ghoul/ghoul_rules.h"
#include "game/player/simple_player.h"
#include "game/scenes/scene.h"
#include "game/story/avg_system.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(RatKing, "RatKing")

void RatKing::reflect(hm::TypeBuilder<RatKing>& t) {
    t.field("player", &RatKing::player)
        .field("walkSpeed", &RatKing::walkSpeed)
        .field("nearDistance", &RatKing::nearDistance)
        .field("nearDistance2", &RatKing::nearDistance2)
        .field("mode", &RatKing::mode)
        .field("animator", &RatKing::animator)
        .field("catchCollider", &RatKing::catchCollider)
        .field("inSmallScene", &RatKing::inSmallScene)
        .field("avgPlayerArray", &RatKing::avgPlayerArray);
    t.method("startToRun", &RatKing::startToRun).method("catchPlayer", &RatKing::catchPlayer);
}

Player* RatKing::thePlayer() const {
    if (Player* p = player.get()) return p;
    return Player::active();
}

std::string RatKing::reachedState() const {
    const hm::anim::Animator* a = animator.get();
    if (!a || a->inTransition()) return {};
    return a->currentStateName();
}

void RatKing::faceThePlayer() {
    Player* p = Player::active();
    if (!p) return;
    glm::vec3 scale = transform().localScale();
    const float sign = faceSignTowards(transform().position().x, p->transform().position().x, scale.x < 0 ? -1.0f : 1.0f);
    // Only the sign changes: a scale of -2 becomes 2 for a player on the right, so the size is
    // kept.
    scale.x = sign * std::abs(scale.x);
    transform().setLocalScale(scale);
}

void RatKing::start() {
    active_ = hm::Handle<RatKing>(this);
    if (!player) player = hm::Handle<Player>(Player::active());
    faceThePlayer();
    startRoutine(settleAfterShow(hm::Handle<RatKing>(this)));
}

// The handle is asked again after each wait, so a rat king destroyed during the show ends the
// routine instead of being used. The room is read after the wait, so one assigned meanwhile is the
// one that counts.
hm::Routine RatKing::settleAfterShow(hm::Handle<RatKing> self) {
    while (RatKing* k = self.get()) {
        const hm::anim::Animator* a = k->animator.get();
        if (!a || a->currentStateName() != kRatKingShow) break;
        co_await hm::nextFrame();
    }
    RatKing* k = self.get();
    if (!k) co_return;
    // Out of the floor it belongs to its room like any character in it.
    if (SmallScene* room = k->inSmallScene.get()) k->gameObject().setParent(&room->unitsParent(), true);
}

// The animator's "walk" is not set here: if it is false, the next ratKingStep sets it and asks for
// the run again, and the chase begins only when the run has been reached.
void RatKing::startToRun() {
    if (hm::anim::Animator* a = animator.get()) a->crossFade(kRatKingRun, kRatKingCrossFade);
    mode = Mode::goToPlayer;
}

void RatKing::update() {
    Player* p = thePlayer();
    if (!p) return;
    hm::anim::Animator* a = animator.get();
    const glm::vec3 at = transform().position();
    const glm::vec3 her = p->transform().position();
    // Without an animator "walk" reads false and the reached state is empty, so the rules never
    // ask for a chase.
    RatKingSenses senses{mode, planeDistance(at, her), a && a->getBool("walk"), reachedState(), nearDistance,
                         nearDistance2};
    const RatKingAct act = ratKingStep(senses);
    mode = act.mode;
    if (a) {
        if (act.walk) a->setBool("walk", *act.walk);
        if (act.toCatch) a->setBool("toCatch", *act.toCatch);
        if (act.crossFadeTo) a->crossFade(*act.crossFadeTo, kRatKingCrossFade);
        if (act.playState) a->play(*act.playState);
    }
    if (act.chase) {
        faceThePlayer();
        // It runs along the floor it stands on: towards her x, keeping its own height and depth.
        transform().setPosition(pursuitStep(at, {her.x, at.y, at.z}, walkSpeed, GameTimer::DeltaTime()));
    }
}

void RatKing::catchPlayer() {
    if (!ratKingMayCatch(mode)) return;
    Player* p = thePlayer();
    hm::Collider* box = catchCollider.get();
    // A single point is tested, the player's position, not her colliders. A miss leaves the mode
    // as it is, so update carries on with the grab.
    if (!p || !box || !box->overlapPoint(glm::vec2(p->transform().position()))) return;
    hm::log::info("caught");
    ++catches_;
    p->setEnabled(false);
    if (ManyAvgManager* runners = ManyAvgManager::active()) {
        if (AVGSystem* big = runners->GetBigAvg()) big->CallEnd();
    }
    for (const auto& figure : avgPlayerArray) {
        if (hm::GameObject* o = figure.get()) o->setActive(false);
    }
    if (hm::anim::Animator* a = animator.get()) {
        a->play(kRatKingHold);
        a->setBool("toCatch", false);
    }
    // From here ratKingMayCatch refuses further events and ratKingStep falls to its default, so
    // update does not replace the hold pose while the screen fades.
    mode = Mode::caughtPlaer;
    p->gameObject().setActive(false);
    GameSystem* system = GameSystem::active();
    if (!system) {
        hm::log::warning("<color=red>鼠王抓到了人，但沒有GameSystem淡出，直接重載入場景</color>");
        scene::Restart();
        return;
    }
    system->fadeToBlack([] { scene::Restart(); }, 1);
}

void RatKing::onDestroy() {
    // Another rat king may have started since and taken the slot; it is cleared only by the one
    // still in it.
    if (active_.get() == this) active_ = {};
}

}  // namespace game
