/*
 * Moves characters between rooms and tells whether the simple player is in a given one. The simple
 * player and the room change notice come through hooks(), and either hook may be unset.
 */
#include "game/level/rooms/scene_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/level/rooms/clamp_in_small_scene.h"
#include "game/level/rooms/room_audio.h"
#include "game/level/rooms/small_scene.h"

namespace game {

SceneHelper::Hooks& SceneHelper::hooks() {
    static Hooks hooks;
    return hooks;
}

RoomMember* SceneHelper::simplePlayer() {
    return hooks().simplePlayer ? hooks().simplePlayer() : nullptr;
}

bool SceneHelper::isPlayerInSameScene(const SmallScene* room) {
    RoomMember* player = simplePlayer();
    return player && room && player->memberRoom() == room;
}

void SceneHelper::setPlayerScene(RoomMember& player, SmallScene* room) {
    // The body is stopped even when the room turns out to be missing.
    if (hm::Rigidbody* body = player.memberBody()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    hm::GameObject& object = player.memberObject();
    if (!room) {
        hm::log::warning("[" + object.name() + "]要進入的小場景不存在，留在原本的小場景");
        return;
    }
    // Read before setMemberRoom overwrites it, since the music and the hook both need the old
    // room.
    SmallScene* from = player.memberRoom();
    // The music follows whoever hears the level; a second player's rooms do not change it.
    if (&player == hearingMember()) enterRoomMusic(from, room);
    player.setMemberRoom(room);
    object.setParent(&room->unitsParent(), true);
    // Must follow setParent, because the clamp finds its room by searching the parents.
    if (ClampInSmallScene* clamp = player.memberClamp()) clamp->updateSmallSceneByParent();
    // Called last, so the listener sees the character already placed.
    if (hooks().roomChanged) hooks().roomChanged(player, from, room);
}

}  // namespace game
