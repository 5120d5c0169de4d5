#pragma once
#include "engine/core/type_registry.h"

namespace game {

// Sets the desktop resolution when the game's first scene starts: 1366 x 768 full screen, or what
// the display can hold of it (window_fit.h).
class GlobalSystem : public hm::Behaviour {
    HM_TYPE(GlobalSystem)

    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 768;

    void start() override;
};

}  // namespace game
