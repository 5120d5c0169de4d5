#pragma once
#include <functional>

#include "engine/core/game_object.h"

namespace game {

struct RoomMusic;

// What the audio needs to know about rooms and players, which live above it. The rooms and the player
// install these at start-up; any hook left empty means:
// - hearer: positional sounds are measured from the first audio listener's object;
// - roomOf / hearerRoom: there are no rooms, so every sound is audible wherever it is;
// - roomMusicOf: no room has music, so the room-music story command finds no room;
// - turningNewScene: no scene turn is ever under way.
// Rooms are their scene objects. The hooks are called on the main thread; roomOf only when a sound's
// owner changes parent (or every frame for sounds that ask for it), hearer and hearerRoom once a frame.
struct AudioHooks {
    // The object whose position positional sounds are heard from: the player character.
    std::function<hm::GameObject*()> hearer;
    // The room holding an object (the first room on it or its parents), or none.
    std::function<hm::GameObject*(const hm::GameObject& object)> roomOf;
    // The room the hearer is in, or none.
    std::function<hm::GameObject*()> hearerRoom;
    // The music settings of a room object, or none when the object is no room.
    std::function<RoomMusic*(hm::GameObject& room)> roomMusicOf;
    // A door has started a scene change (the level manager's TurningNewScene).
    std::function<bool()> turningNewScene;

    static AudioHooks& installed();
    // Empties every hook (tests, a new game world).
    static void reset();
};

}  // namespace game
