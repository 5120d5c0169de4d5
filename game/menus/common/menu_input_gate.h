#pragma once

namespace game {

// Whether a menu panel listens to the keys: not from the moment it has started a turn until it is
// shown again. The key that shows a panel never acts inside it too: a behaviour enabled during a frame
// step begins in the next frame.
class MenuInputGate {
  public:
    void shown() { taking_ = true; }
    void stop() { taking_ = false; }
    bool open() const { return taking_; }

  private:
    bool taking_ = true;
};

}  // namespace game
