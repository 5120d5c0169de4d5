#pragma once

namespace game {

class AVGSystem;

// What the story runner needs of the player who started a script. The player controller implements
// it; the runner keeps no other knowledge of players, which breaks the include cycle between them. The
// names carry "story" so that they stand beside the controller's own fields of the same meaning.
class AvgPlayer {
  public:
    virtual int storyPlayerIndex() const = 0;
    virtual bool storyIsSeparate() const = 0;
    virtual void setControllable(bool controllable) = 0;
    // The runner this player is talking through, or none.
    virtual void setUsingAvgSystem(AVGSystem* runner) = 0;

  protected:
    ~AvgPlayer() = default;
};

}  // namespace game
