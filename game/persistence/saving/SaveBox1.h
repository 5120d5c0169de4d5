#pragma once
#include <cstdint>
#include <string>

#include "engine/core/type_registry.h"

namespace game {

// Play statistics: how often and how long the game has been played, and the longest gap between two
// sessions. The fields mirror the stored keys for display.
class SaveBox1 : public hm::Behaviour {
    HM_TYPE(SaveBox1)
    static void reflect(hm::TypeBuilder<SaveBox1>& t);

    bool PlayedOne = false;
    int32_t OpenGameCount = 0;
    float PlayeingTime = 0;
    std::string MaxPlayDateDelta;
    std::string NextPlayed;

    void awake() override;
    void onApplicationQuit() override;

    void Load();
    void Watch();
};

}  // namespace game
