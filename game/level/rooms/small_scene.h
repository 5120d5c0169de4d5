#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/music/room_music.h"
#include "game/foundation/util/path_finding.h"
#include "game/level/rooms/room_door.h"
#include "game/level/rooms/room_extent.h"

namespace game {

// A room of a level. Its background picture gives its extent; characters that enter it are placed under
// `unitz`; its doors (RoomDoor) link it to the rooms their arrival points are in, which makes the room
// graph that monsters walk (`mapNode`, `NearScenes`, rebuilt when the room starts). Its music (RoomMusic:
// its own music player `bgm`, else the child named "bgm", else `bgmName`) plays when the player enters.
// Rooms keep their own list (all()), so finding one never scans the scene.
class SmallScene : public hm::Behaviour, public RoomMusic {
    HM_TYPE(SmallScene)
    static void reflect(hm::TypeBuilder<SmallScene>& t);

    hm::Handle<hm::render::SpriteRenderer> background;
    hm::Handle<hm::GameObject> unitz;
    bool walkableOnlyBottom = true;
    game::mapNode<hm::Handle<SmallScene>> mapNode;
    std::vector<hm::Handle<SmallScene>> DEBUG_NearScenes;

    // The rooms reachable through this room's doors.
    const std::vector<hm::Handle<SmallScene>>& NearScenes() const { return nearScenes_; }
    void NearScenes(std::vector<hm::Handle<SmallScene>> rooms) { nearScenes_ = std::move(rooms); }

    // The box around the background; an empty box at the room's position without one.
    RoomExtent extent() const;
    // The centre of the background's box.
    glm::vec2 Middle() const { return extent().center(); }
    // The child named "background", or none.
    hm::GameObject* Center() const;
    // Every room door under the room, inactive ones included.
    std::vector<RoomDoor*> doors() const;
    // Where characters entering the room are placed: `unitz`, or the room itself without one.
    hm::GameObject& unitsParent();

    // Of the rooms of the current world that have a Center, the one whose Center is nearest to (x, y);
    // a later room wins only when strictly nearer. None without such a room.
    static SmallScene* SetNearestScene(float x, float y);
    // Plays the room's music unless it keeps the music playing (none: nothing).
    static void tryPlayBgm(const SmallScene* room) { game::tryPlayBgm(room); }
    // Every room alive, in creation order.
    static const std::vector<hm::Handle<SmallScene>>& all() { return rooms_; }

    // Rebuilds mapNode and NearScenes from the doors; a door that leads nowhere is logged and left out.
    void linkDoors();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    std::vector<hm::Handle<SmallScene>> nearScenes_;
    static inline std::vector<hm::Handle<SmallScene>> rooms_;
};

}  // namespace game
