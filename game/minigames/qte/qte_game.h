#pragma once
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"
#include "game/minigames/mini_game.h"
#include "game/minigames/mini_game_play.h"

namespace game {

// The timing bar: a marker swings across a bar; pressing the attack button ("j", or the controller's
// right shoulder) while it is over the green zone wins, pressing it outside or running out of time
// loses. The zones' "green" and "red" animations end by running OnWin or OnLose, once a game; then isEnd
// turns true (a story waits on it) and, when resultKey is set, the outcome goes to that global bool.
//
// While it plays the level manager is in its QTE state and the world waits; the bar runs on the
// mini-game clock, and the level's state is given back when it ends.
class QTEGame : public hm::Behaviour, public MiniGame {
    HM_TYPE(QTEGame)
    static void reflect(hm::TypeBuilder<QTEGame>& t);

    hm::Handle<hm::GameObject> Bar, Left, Right;
    hm::Handle<hm::anim::Animator> GreenArea, RedArea;
    hm::Handle<hm::GameObject> J;
    float LoseTimer = 0;
    float LoseTimeTrigger = 5;
    bool NoTimeLimit = false;
    bool On = false;
    bool Playing = false;
    std::function<void()> OnWin, OnLose;
    float Speed = 10;
    float X = 0;
    std::string resultKey;
    // Whose attack button plays it.
    int inputPlayer = 0;
    std::string pressSound, winSound, loseSound;

    void GameStart();
    void BarOnArea();
    void BarExitArea();
    void AnimatorOnWin();
    void AnimatorOnLose();

    bool isEnd() const override { return isEnd_; }
    void startFor(int playerIndex, LevelCharacter* character) override;

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void lose();
    void finish(bool won);
    void play(const std::string& clip) const;

    bool isEnd_ = false;
    bool reported_ = true;  // the outcome of the current game has run its callback
    bool holdsLevel_ = false;
    int levelStateBefore_ = 0;
    minigame::PlayerKeys keys_;
    minigame::WorldHold hold_;
};

// On the marker: tells the game when the marker comes over a zone tagged "qte-area" and when it leaves,
// by the overlap of their interface rectangles.
class QTEBar : public hm::Behaviour {
    HM_TYPE(QTEBar)
    static void reflect(hm::TypeBuilder<QTEBar>& t);

    hm::Handle<QTEGame> aQTEGame;

    void lateUpdate() override;
};

// On the green zone: its "green" animation's end event runs the game's OnWin.
class QTEAnimatorGreen : public hm::Behaviour {
    HM_TYPE(QTEAnimatorGreen)
    static void reflect(hm::TypeBuilder<QTEAnimatorGreen>& t);

    hm::Handle<QTEGame> aQTEGame;
    void AnimatorGreen();
};

// On the red zone: its "red" animation's end event runs the game's OnLose.
class QTEAnimatorRed : public hm::Behaviour {
    HM_TYPE(QTEAnimatorRed)
    static void reflect(hm::TypeBuilder<QTEAnimatorRed>& t);

    hm::Handle<QTEGame> aQTEGame;
    void AnimatorRed();
};

}  // namespace game
