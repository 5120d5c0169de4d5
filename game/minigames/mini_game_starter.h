#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/minigames/mini_game.h"
#include "game/scenes/story/story_starters.h"

namespace game {

class Player;

// Starts a mini-game from an object in a level. A player standing in its trigger area who presses the
// survey button starts `game` (an object holding a LockGame, SmallGame1_ConnectedCircuit, MistCityQTE or
// QTEGame) with their own keys; with startOnEnter the game starts as soon as a player walks in. Anything
// else that picks a player (a survey object, a script's "［呼叫程式［…［StartFor") calls
// StartFor(playerIndex).
//
// With startStory set, the starter starts that story for the player instead, and the story shows and
// awaits the game itself ("［即時開啟［…", "［等待可結束物件［…"). Otherwise the starter holds the player
// still while the game runs; when the game's isEnd turns true it waits closeDelay seconds, switches the
// game off (hideGameWhenEnded), gives the player back and starts endStory. `hint` is shown while a
// player in reach could start it.
class MiniGameStarter : public hm::Behaviour {
    HM_TYPE(MiniGameStarter)
    static void reflect(hm::TypeBuilder<MiniGameStarter>& t);

    hm::Handle<hm::GameObject> game;
    bool startOnEnter = false;
    bool once = false;
    bool hideGameWhenEnded = true;
    float closeDelay = 0.8f;
    AvgStartData startStory;
    AvgStartData endStory;
    hm::Handle<hm::GameObject> hint;

    // Starts for the level character of that index (or, in a story scene, the simple player); false when
    // there is no such player, the game is already running, or there is no game.
    bool StartFor(int playerIndex);
    bool running() const { return running_; }
    bool used() const { return used_; }
    MiniGame* miniGame() const;

    void start() override;
    void update() override;
    void onTriggerEnter(hm::Collider& other) override;
    void onTriggerExit(hm::Collider& other) override;

  private:
    struct Reach {
        hm::Handle<hm::Behaviour> who;  // a LevelCharacter or the simple Player
        int playerIndex = 0;
        int contacts = 0;
    };
    bool begin(hm::Behaviour& who, int playerIndex);
    bool canStart() const;
    hm::Routine watch(hm::Handle<hm::Behaviour> who);
    void refreshHint();

    std::vector<Reach> inReach_;
    bool running_ = false;
    bool used_ = false;
};

}  // namespace game
