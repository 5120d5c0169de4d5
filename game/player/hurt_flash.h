#pragma once

#include "game/player/player_tuning.h"

namespace game {

// The blink of a hurt character: it plays for a fixed time after a hit, and while it plays the
// character's pictures show on the odd beats only.
struct HurtFlash {
    float remaining = 0;
    float elapsed = 0;

    void start() {
        remaining = player_tuning::kHurtFlashSeconds;
        elapsed = 0;
    }
    void stop() { remaining = 0; }
    bool Animating() const { return remaining > 0; }
    void update(float dt) {
        if (remaining <= 0) return;
        remaining -= dt;
        elapsed += dt;
    }
    // Whether the pictures are shown at this moment of the blink.
    bool visible() const {
        if (!Animating()) return true;
        return static_cast<int>(elapsed * player_tuning::kHurtFlashBlinksPerSecond) % 2 == 1;
    }
};

}  // namespace game
