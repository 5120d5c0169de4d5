#pragma once
#include <string>

#include "engine/core/handle.h"

namespace game {

class ASound;

// The music settings a room carries: its own music player `bgm` (only its clip's name is used),
// else the music name `bgmName`; `keepPreviosBGM` rooms leave the music as it is. The rooms hold one of
// these and reach it through AudioHooks::roomMusicOf; room music plays at priority 1, under story music.
struct RoomMusic {
    static constexpr int kPriority = 1;

    hm::Handle<ASound> bgm;
    std::string bgmName;
    bool keepPreviosBGM = false;

    // The clip name of `bgm` when it has one, else bgmName.
    std::string musicName() const;
};

// Plays the room's music on the level's BGM_Manager (none and a keepPreviosBGM room: nothing; a room
// without music stops room music).
void tryPlayBgm(const RoomMusic* room);
// A player goes from one room to another: two rooms whose own music players hold the same clip leave
// the music alone; every other change tries the new room's music.
void enterRoomMusic(const RoomMusic* from, const RoomMusic* to);

}  // namespace game
