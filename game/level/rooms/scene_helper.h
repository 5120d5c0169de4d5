#pragma once
#include <functional>

#include "game/level/rooms/room_member.h"

namespace game {

class SmallScene;

// Moving characters between rooms, and which room the simple player is in.
struct SceneHelper {
    struct Hooks {
        // The scene's simple player (installed by the player code), or none.
        std::function<RoomMember*()> simplePlayer;
        // A character has changed room: music and lights that follow the player's room.
        std::function<void(RoomMember& member, SmallScene* from, SmallScene* to)> roomChanged;
    };
    static Hooks& hooks();

    static RoomMember* simplePlayer();
    // The simple player is in `room` (false without a simple player or a room).
    static bool isPlayerInSameScene(const SmallScene* room);
    // Puts a character into a room: its body stops, the room's music plays when the character is the
    // one who hears the level (unless both rooms' own music players hold the same clip), it is
    // recorded as the room's and placed under the room's `unitz` keeping its world position, its room
    // clamp is updated, and roomChanged runs. No room: a log line, and the character stays where and in
    // what room it was.
    static void setPlayerScene(RoomMember& player, SmallScene* room);
};

}  // namespace game
