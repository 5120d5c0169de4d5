#pragma once

namespace hm {
class Behaviour;
}

namespace game {

// What the story runner needs of the player who started a script. The player controller implements
// it; the runner keeps no other knowledge of players, which breaks the include cycle between them.
// (The names carry "avg" so they do not collide with the controller's own fields.)
class AvgPlayer {
  public:
    virtual int avgPlayerIndex() const = 0;
    virtual bool avgIsSeparate() const = 0;
    virtual void setAvgControllable(bool controllable) = 0;
    // The runner (an AVGSystem) this player is talking through, or none.
    virtual void setUsingAvgSystem(hm::Behaviour* runner) = 0;

  protected:
    ~AvgPlayer() = default;
};

}  // namespace game
