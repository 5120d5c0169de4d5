#pragma once
#include "engine/core/type_registry.h"
#include "game/foundation/base/SceneSingleton.h"

namespace game {

// The pausable game clock. Everything that moves in a level takes its delta from DeltaTime(); pausing
// it sets the engine's time scale to 0, which also stops physics and scaled animation.
class GameTimer : public SceneSingleton<GameTimer> {
    HM_TYPE(GameTimer)
    static void reflect(hm::TypeBuilder<GameTimer>& t);

    // Game seconds since the active game timer was created; the clock cooldown triggers read.
    static inline float TotalTime = 0;

    float aTime = 0;
    float aDeltaTime = 0;
    bool playing = true;
    bool LimitTimeDelta = false;
    float MaxTimeDelte = 0.05f;
    float GetFixedDeltaTime = 0;

    // The engine's scaled frame delta while the active game timer plays, else 0.
    static float DeltaTime();

    bool Playing() const { return playing; }
    void setPlaying(bool value);

    void awake() override;
    void update() override;

private:
    void applyPlayingState();
};

}  // namespace game
