#pragma once
#include <string>

#include "engine/core/type_registry.h"
#include "game/level/game_manager_state.h"

namespace game {

// Starting a new game.
struct GameFlow {
    enum class State { title = 0, chooseToNewGame = 1, game = 2 };
    // Where every new game begins: the gate of the prologue, where the first choice is the door.
    static constexpr const char* kFirstScene = "prologue-gate";
    static inline State state = State::title;
    // The start menu opens on its chapter page after a story return (read by the start menu).
    static inline bool openEPChoose = false;

    // Empties the tables (keeping the play mode for a real slot), the carried facts and the items, and
    // gives the slot chapter 1.
    static void ini(int slot);
    static void startNewGameAtStandard(int slot);
    static void startNewGameAtChooseDoor();
    static int getRealIndex(GameManagerState::Mode mode, int base);
    static int getRealIndex(int mode, int base);
    // Destroys every object carried across scenes (leaving for the main menu).
    static void clearCrossSceneObjectAndStaticPlayerzList();
};

// The first scene's behaviour: counts the start, picks the language on the very first one, and goes on
// to nextScene.
class GameStart : public hm::Behaviour {
    HM_TYPE(GameStart)
    static void reflect(hm::TypeBuilder<GameStart>& t);

    // The stored screen and volume settings, as the game applies them at launch.
    static void applyStoredSettings();

    std::string nextScene = "MainMenu";
    // Until the menus exist the start scene itself begins a new game on this slot.
    bool startNewGame = false;
    int newGameSlot = -1;
    // Stay on the title until the confirm key.
    bool waitForConfirm = false;
    void start() override;

  private:
    hm::Routine goOn();
};

}  // namespace game
