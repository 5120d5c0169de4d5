#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/handle.h"
#include "game/foundation/input/action_bindings.h"
#include "game/player/control_input.h"

namespace game {
class GameSystem;
class LevelCharacter;
}  // namespace game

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
//
// A game started by a player character is played through that character's own mapping, so in split
// screen each player's pad plays only their own game. Started without one (from a story), it is played
// with the player's rows of the table, as that player's keyboard mapping hears them: the first player
// also with any pad, the second with the keys alone.
class PlayerKeys {
  public:
    // The character whose mapping plays the game when it next opens; none for the table's rows.
    void startedBy(const LevelCharacter* character);
    // The game opens for `player` (the rows used when no character started it).
    void opened(int player);
    int player() const { return mapping_.player; }
    bool down(InputAction action) const;

  private:
    std::optional<PlayerControlInput> starter_;
    PlayerControlInput mapping_;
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
    // Some mini-game holds the world now.
    static bool anyHolding() { return holds_ > 0; }

  private:
    static inline int holds_ = 0;
    bool holding_ = false;
    hm::Handle<GameSystem> system_;
    bool stoppedTimer_ = false;
};

}  // namespace game::minigame
