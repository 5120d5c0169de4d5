#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "game/foundation/base/CustumTimer.h"
#include "game/minigames/lock_game/lock_parts.h"
#include "game/minigames/lock_game/lock_rules.h"
#include "game/minigames/lock_game/lock_solver.h"
#include "game/minigames/lock_game/lock_view.h"
#include "game/minigames/mini_game.h"
#include "game/minigames/mini_game_play.h"

namespace game {

// The pin-tumbler lock: a row of pins to set with a choice of picks. Left and right step through the
// picks, the survey button pushes the current one; a pin lifted to exactly its lock height sets, one
// lifted higher unsets, and after the rest time the pick drops back and the pins sink one unit a pass.
// Every pin set opens the lock: isEnd turns true, which "［等待可結束物件［" waits on.
//
// The lock opens (resets) each time its object is switched on; set pins stay set across openings. A
// lock whose lists do not fit together logs why and ends at once, so a waiting story goes on. While it
// is open the world waits (game time is held) and the lock runs on the mini-game clock; input is read
// from one player's mapping (inputPlayer), never behind a modal menu or in the frame it opened.
class LockGame : public hm::Behaviour, public MiniGame {
    HM_TYPE(LockGame)
    static void reflect(hm::TypeBuilder<LockGame>& t);

    using Team = LockGameTeam;
    using Tool = LockGameTool;
    using LockType = LockGameLockType;

    std::vector<int> wantToolIndex;
    std::vector<int> wantTeamType = std::vector<int>(5);
    std::vector<Tool> toolLib;
    std::vector<LockType> lockTypeList;
    std::vector<Team> teams;
    float unit = 1;
    float spaceX = 1;
    int upHeight = 2;
    int heightMax = 7;
    glm::vec3 originDownPosition{0.0f}, originUpPosition{0.0f};
    float lockedYPosition = 0;
    float NYPosition = 0;
    int nowWantToolIndex = 0;
    CustumTimer downCDTimer{0, 0.5f};
    float moveOneUnitSecond = 0.5f;
    bool moving = false;
    bool upMoving = false;
    bool win = false;
    // Whose keys play the lock: the simple player's (0) unless a starter says otherwise.
    int inputPlayer = 0;
    // Interface pins are sized to their type's pictures, this many canvas units a pixel (0: left alone).
    float pixelScale = 0;
    // Sounds (clip paths; empty: none).
    std::string pushSound, setSound, stepSound, openSound;

    bool isEnd() const override { return isEnd_; }
    void startFor(int playerIndex, LevelCharacter* character) override;

    void setOrigin(const hm::Transform& up, const hm::Transform& down);
    void setLockedYPosition(const hm::Transform& marker);
    void setNYPosition(const hm::Transform& pickRest);

    // Sets a pin's lock type: a type outside lockTypeList is ignored (logged), and the pin keeps its
    // type and pictures.
    void setLockType(Team& team, int type);
    void setHeight(Team& team, int height);
    const LockType* lockTypeOf(const Team& team) const;

    // The rules' view of this lock, and its state now.
    lock::Content content() const;
    lock::State state() const;
    // The fewest keys that open the lock from where it stands (the demo's autoplay plays them).
    std::optional<std::vector<lock::LockKey>> solution() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void open();
    // Writes a state of the rules back into the pins and picks and places them.
    void apply(const lock::State& s);
    void draw();
    void startSinking();
    void winTest();
    void play(const std::string& clip) const;
    hm::Routine sinking();
    lock::Layout layout() const;

    bool isEnd_ = false;
    bool playable_ = false;
    minigame::PlayerKeys keys_;
    minigame::WorldHold hold_;
    hm::RoutineId sinking_ = 0;
};

}  // namespace game
