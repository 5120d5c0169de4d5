#pragma once
#include <cstdint>

#include "engine/core/handle.h"
#include "game/foundation/input/action_bindings.h"

namespace game {
class GameSystem;
}

namespace game::minigame {

// The clock the lock and the quick-time events run on: the real frame time (the fixed delta in headless
// runs), stopped while a modal menu is open or the game is in the background. They hold game time still
// while they are played (WorldHold), so they cannot run on it; and a story that stopped game time around
// them never freezes them.
float delta();

// Whether gameplay input reaches the mini-games at all: not while a modal menu is open.
bool inputOpen();

// One player's keys in a mini-game: that player's actions of the Play screen (keyboard and game
// controller alike), never while a modal menu is open, and never in the frame the game opened, so the key
// that opened it (a survey press, a dialogue confirm) does not also act inside it.
class PlayerKeys {
  public:
    int player = 0;

    void opened();
    bool down(InputAction action) const;

  private:
    uint64_t openedFrame_ = ~0ull;
};

// Holds game time still while a mini-game is played, as a counted pause reason of the game system (in a
// scene without one, through the game timer itself). release() is idempotent and the destructor releases.
class WorldHold {
  public:
    WorldHold() = default;
    WorldHold(const WorldHold&) = delete;
    WorldHold& operator=(const WorldHold&) = delete;
    ~WorldHold() { release(); }

    void hold();
    void release();
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
    hm::Handle<GameSystem> system_;
    bool stoppedTimer_ = false;
};

}  // namespace game::minigame
