#pragma once
#include "game/story/checkable_end.h"

namespace game {

class LevelCharacter;

// What each mini-game offers whoever starts it from an object in a level (MiniGameStarter, a survey
// object): a start for one player, and its end through ICheckableEnd, which stories wait on as well.
class MiniGame : public ICheckableEnd {
  public:
    // `playerIndex`: whose keys play it. `character`: the level character that started it, or none (the
    // simple player of a story scene).
    virtual void startFor(int playerIndex, LevelCharacter* character) = 0;

  protected:
    ~MiniGame() = default;
};

}  // namespace game
