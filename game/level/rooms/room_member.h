#pragma once

namespace hm {
class GameObject;
class Rigidbody;
}  // namespace hm

namespace game {

class SmallScene;
class ClampInSmallScene;

// A character that belongs to one room at a time: the simple player (`inSmallScene`) and the player
// controller (`In`). The rooms see characters only through this, so they do not depend on the players.
class RoomMember {
  public:
    virtual ~RoomMember() = default;
    virtual SmallScene* memberRoom() const = 0;
    // Records the room; placing the character in it is SceneHelper's job.
    virtual void setMemberRoom(SmallScene* room) = 0;
    virtual hm::GameObject& memberObject() = 0;
    virtual hm::Rigidbody* memberBody() const = 0;
    virtual ClampInSmallScene* memberClamp() const { return nullptr; }
};

}  // namespace game
