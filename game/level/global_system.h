#pragma once
#include "engine/core/type_registry.h"

namespace game {

// Fixes the desktop resolution when the game's first scene starts.
class GlobalSystem : public hm::Behaviour {
    HM_TYPE(GlobalSystem)

    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    void start() override;
};

}  // namespace game
