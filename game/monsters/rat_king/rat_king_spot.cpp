/*
 * Brings the rat king in play to a room, or switches it off, when playerEnterSmallScene is
 * received, finding it through RatKing::active().
 */
#include "game/monsters/rat_king/rat_king_spot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/rooms/small_scene.h"
#include "game/monsters/rat_king/rat_king.h"

namespace game {

HM_REGISTER(RatKingSpot, "RatKingSpot")
HM_REGISTER(CloseRatKing, "CloseRatKing")

void RatKingSpot::reflect(hm::TypeBuilder<RatKingSpot>& t) {
    t.field("walkSpeed", &RatKingSpot::walkSpeed);
    t.method("playerEnterSmallScene", &RatKingSpot::playerEnterSmallScene);
}

void RatKingSpot::playerEnterSmallScene(SmallScene* room) {
    RatKing* king = RatKing::active();
    if (!king) {
        hm::log::warning("[" + gameObject().name() + "]沒有鼠王可以移過來");
        return;
    }
    king->walkSpeed = walkSpeed;
    king->transform().setPosition(transform().position());
    // Without a room it is still moved and turned, but keeps its old parent and inSmallScene.
    if (room) {
        king->gameObject().setParent(&room->unitsParent(), true);
        king->inSmallScene = hm::Handle<SmallScene>(room);
    }
    // Comes after the move, because the facing is worked out from the new position.
    king->faceThePlayer();
}

void CloseRatKing::reflect(hm::TypeBuilder<CloseRatKing>& t) {
    t.method("playerEnterSmallScene", &CloseRatKing::playerEnterSmallScene);
}

void CloseRatKing::playerEnterSmallScene(SmallScene*) {
    RatKing* king = RatKing::active();
    if (!king) {
        hm::log::warning("[" + gameObject().name() + "]沒有鼠王可以關掉");
        return;
    }
    // Switching off does not itself clear RatKing::active(); a later RatKingSpot that finds it
    // would move it but not switch it on again.
    king->gameObject().setActive(false);
}

}  // namespace game
