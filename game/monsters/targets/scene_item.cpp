/*
 * Makes a loose object react to hits. A blow and a shot each run their own optional callback and
 * then share BeHurt, which replaces the body's velocity and spin according to the side the player
 * is on.
 */
#include "game/monsters/targets/scene_item.h"

#include "game/player/player_control.h"

namespace game {

HM_REGISTER(SceneItem, "SceneItem")

void SceneItem::reflect(hm::TypeBuilder<SceneItem>& t) {
    t.inherit<Monster>();
    t.field("IfHurtRotate", &SceneItem::IfHurtRotate)
        .field("IfHurtVelocity", &SceneItem::IfHurtVelocity)
        .field("body", &SceneItem::body);
    t.method("OnMonsterHurt", &SceneItem::OnMonsterHurt)
        .method("PlayerShotNormal", &SceneItem::PlayerShotNormal)
        .method("BeHurt", &SceneItem::BeHurt);
}

void SceneItem::OnMonsterHurt(PlayerControl* player) {
    if (!player) return;
    if (OnMonsterHurtAction) OnMonsterHurtAction(*player);
    BeHurt(player);
}

void SceneItem::PlayerShotNormal(PlayerControl* player) {
    if (!player) return;
    if (PlayerShotNormalAction) PlayerShotNormalAction(*player);
    BeHurt(player);
}

void SceneItem::BeHurt(PlayerControl* player) {
    hm::Rigidbody* rb = body.get();
    if (!player || !rb) return;
    const bool right = transform().position().x > player->transform().position().x;
    // The velocity is set, not added, so repeated hits do not build up speed. With IfHurtVelocity
    // (1, 1), an item left of the player gets (-1, 1).
    rb->setVelocity({right ? IfHurtVelocity.x : -IfHurtVelocity.x, IfHurtVelocity.y});
    rb->setAngularVelocity(right ? IfHurtRotate : -IfHurtRotate);
}

}  // namespace game
