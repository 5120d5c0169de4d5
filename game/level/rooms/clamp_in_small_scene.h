#pragma once
#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/level/rooms/room_extent.h"

namespace game {

class SmallScene;

// Where an object of half width `halfWidth` may stand in a room: x inside the extent less the half
// width (when the room is narrower than the object, the right-hand bound wins), y on the bottom edge
// for rooms walkable only at the bottom, else inside the extent.
glm::vec2 clampInRoom(glm::vec2 at, const RoomExtent& room, float halfWidth, bool walkableOnlyBottom);

// Keeps its object inside its room's extent, every frame and whenever it is enabled. `outPoint` marks
// the object's half width by its horizontal distance from the object (none: 0).
class ClampInSmallScene : public hm::Behaviour {
    HM_TYPE(ClampInSmallScene)
    static void reflect(hm::TypeBuilder<ClampInSmallScene>& t);

    hm::Handle<SmallScene> inSmallScene;
    hm::Handle<hm::GameObject> outPoint;

    // Takes the room from the parents and clamps at once.
    void updateSmallSceneByParent();
    void clamp();

    void onEnable() override;
    void update() override;
};

}  // namespace game
