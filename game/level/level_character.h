#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "game/level/player_state.h"

namespace game {

// What the level manager, saves and menus need of a player character. `PlayerControl` derives from it;
// the level code sees characters only through this, so the level does not depend on the player code.
class LevelCharacter : public hm::Behaviour {
  public:
    int PlayerIndex = 1;
    PlayerState aState = PlayerState::Normal;
    bool Controllable = true;
    // This player's on-screen display; seen only by this player's camera.
    hm::Handle<hm::GameObject> UI;
    // Item IDs carried.
    std::vector<std::string> HasItems;
    // A separation clone carries its body's list, so an item picked up by either belongs to both.
    hm::Handle<LevelCharacter> itemsOf;
    std::vector<std::string>& Items() {
        LevelCharacter* owner = itemsOf.get();
        return owner ? owner->HasItems : HasItems;
    }

    // Re-applies the picture of the current state after control was taken away.
    virtual void SetNormalCorrectAnimationState() = 0;
    virtual void refillHp() = 0;
};

// The characters of the current level. `players` by PlayerIndex (entries may be empty while characters
// are being created); `playersWithSeperate` also holds a separation clone while one exists. Callers
// iterate over a copy when what they call may change the list.
struct PlayerLists {
    static inline std::vector<hm::Handle<LevelCharacter>> players;
    static inline std::vector<hm::Handle<LevelCharacter>> playersWithSeperate;

    static void clearPlayers() {
        players.clear();
        playersWithSeperate.clear();
    }
    // players[0] while it lives.
    static LevelCharacter* The() { return players.empty() ? nullptr : players.front().get(); }
};

}  // namespace game
