// What the audio asks of rooms and players (AudioHooks): which room a sound is in, who hears and in
// which room, the music settings of a room, and whether a door is taking the level elsewhere.
#include "game/level/rooms/room_audio.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_hooks.h"
#include "game/level/game_manager.h"
#include "game/level/level_character.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"

namespace game {

RoomMember* hearingMember() {
    if (RoomMember* simple = SceneHelper::simplePlayer()) return simple;
    return dynamic_cast<RoomMember*>(PlayerLists::The());
}

void installRoomAudioHooks() {
    AudioHooks& hooks = AudioHooks::installed();
    hooks.hearer = []() -> hm::GameObject* {
        RoomMember* member = hearingMember();
        return member ? &member->memberObject() : nullptr;
    };
    hooks.roomOf = [](const hm::GameObject& object) -> hm::GameObject* {
        SmallScene* room = object.getComponentInParent<SmallScene>();
        return room ? &room->gameObject() : nullptr;
    };
    hooks.hearerRoom = []() -> hm::GameObject* {
        RoomMember* member = hearingMember();
        SmallScene* room = member ? member->memberRoom() : nullptr;
        return room ? &room->gameObject() : nullptr;
    };
    hooks.roomMusicOf = [](hm::GameObject& object) -> RoomMusic* {
        return object.getComponent<SmallScene>();
    };
    hooks.turningNewScene = [] {
        GameManager* level = GameManager::The();
        return level && level->TurningNewScene;
    };
}

namespace {
[[maybe_unused]] const bool audioHooksInstalled = (installRoomAudioHooks(), true);
}  // namespace

}  // namespace game
