#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/foundation/base/SceneSingleton.h"
#include "game/story/avg_system.h"

namespace game {

// The level's three story runners: `big` for all players, `down` and `up` for the small dialogue
// boxes of player index 0 and 1 in split screen.
class ManyAvgManager : public SceneSingleton<ManyAvgManager> {
    HM_TYPE(ManyAvgManager)
    static void reflect(hm::TypeBuilder<ManyAvgManager>& t);

    hm::Handle<AVGSystem> big, up, down;

    AVGSystem* GetBigAvg() const { return big.get(); }
    // None, with a log line, for a player index other than 0 or 1.
    AVGSystem* GetAVG(int playerIndex) const;
    bool isSomethingAvgOpen() const;
    void pauseAll();
    void tryContinueAll();
};

}  // namespace game
