#pragma once

namespace game {

// An accumulating clock that its owner steps; it holds while not playing.
struct TimeSystem {
    bool Playing = true;
    float Time = 0;
    float Delta = 0;

    void Update(float DeltaIn) {
        if (Playing) {
            Time += DeltaIn;
            Delta = DeltaIn;
        } else {
            Delta = 0;
        }
    }
    void Reset() { Time = 0; }
};

}  // namespace game
