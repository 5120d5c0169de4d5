#pragma once
#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "game/foundation/input/action_bindings.h"
#include "game/minigames/mini_game.h"
#include "game/minigames/mini_game_play.h"
#include "game/minigames/qte/mist_city_qte_data.h"

namespace game {

class Player;

// The quick-time fight: a fixed sequence of prompts shown on the simple player's head display. For each
// prompt the player must press the wanted button (left, right or survey) within its time limit; a
// wrong button of the fight or running out of time loses. The outcome goes to the global bool
// "MistCityQTEResult" and isEnd turns true, so a story waits on it with "［等待可結束物件［".
//
// startGame() (reached from a story with "［呼叫程式［name［startGame") starts or restarts it. While it
// runs the player is held still, its head display is under the fight's control and the world waits;
// the fight runs on the mini-game clock. Disabling it mid-fight gives all of that back.
class MistCityQTE : public hm::Behaviour, public MiniGame {
    HM_TYPE(MistCityQTE)
    static void reflect(hm::TypeBuilder<MistCityQTE>& t);

    enum class Step { playing = 0, win = 1, fail = 2 };
    using GameInput = qte::GameInput;

    static constexpr const char* result = "MistCityQTEResult";

    std::shared_ptr<const MistCityQTEData> data;
    Step step = Step::playing;
    float stepTime = 0;
    std::array<InputAction, qte::kGameInputCount> inputToKeyStringDictionary{
        InputAction::LeftMove, InputAction::RightMove, InputAction::Survey};
    hm::Handle<Player> player;
    // Sounds (clip paths; empty: none).
    std::string tipSound, successSound, failSound;

    void startGame();
    bool isEnd() const override { return isEnd_; }
    void startFor(int playerIndex, LevelCharacter* character) override;
    // The prompt being asked (its index in the data), -1 between prompts.
    int prompt() const { return prompt_; }

    void awake() override;
    void onDisable() override;

  private:
    hm::Routine fight();
    hm::Routine wait(float seconds);
    // Plays a state of the head display from its start, applied at once; answers its length.
    float show(const std::string& state);
    void takePlayer();
    void giveBack();
    void play(const std::string& clip) const;

    bool isEnd_ = false;
    int prompt_ = -1;
    hm::RoutineId routine_ = 0;
    minigame::PlayerKeys keys_;
    minigame::WorldHold hold_;
    bool taken_ = false;
    bool uiWasEnabled_ = false;
    hm::anim::UpdateMode uiMode_ = hm::anim::UpdateMode::Normal;
};

}  // namespace game
