#pragma once

namespace game {

class AVGSystem;

// What the story runner needs of the player who started a script. The player controller implements
// it; the runner keeps no other knowledge of players, which breaks the include cycle between them.
class AvgPlayer {
  public:
    virtual int PlayerIndex() const = 0;
    virtual bool IsSeparate() const = 0;
    virtual void setControllable(bool controllable) = 0;
    // The runner this player is talking through, or none.
    virtual void setUsingAvgSystem(AVGSystem* runner) = 0;

  protected:
    ~AvgPlayer() = default;
};

}  // namespace game
