#pragma once

namespace hm {
class GameObject;
}

namespace game {

class SmallScene;

// A door between rooms as the rooms see it: the edge of the room graph from the room holding the door
// to the room holding its arrival point. The room doors of the interactables implement it.
class RoomDoor {
  public:
    virtual ~RoomDoor() = default;
    // Where one arrives through the door, or none.
    virtual hm::GameObject* doorTarget() const = 0;
    virtual hm::GameObject& doorObject() const = 0;
};

// The room that holds the door's arrival point (the first room on it or its parents), or none.
SmallScene* targetRoomOf(const RoomDoor& door);

}  // namespace game
