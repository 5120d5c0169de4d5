/*
 * Each update() pushes the playing flag into the engine's time scale, then adds the chosen delta
 * to aTime and mirrors it in the static TotalTime.
 */
#include "game/foundation/base/GameTimer.h"

#include <algorithm>

namespace game {

HM_REGISTER(GameTimer, "GameTimer")

void GameTimer::reflect(hm::TypeBuilder<GameTimer>& t) {
    t.field("playing", &GameTimer::playing)
        .field("LimitTimeDelta", &GameTimer::LimitTimeDelta)
        .field("MaxTimeDelte", &GameTimer::MaxTimeDelte);
}

float GameTimer::DeltaTime() {
    GameTimer* timer = active();
    if (!timer || !timer->playing) return 0;
    return timer->world().time().deltaTime();
}

void GameTimer::setPlaying(bool value) {
    playing = value;
    applyPlayingState();
}

void GameTimer::awake() {
    SceneSingleton<GameTimer>::awake();
    // A later copy is destroyed by the base awake() and must stop here, or it would zero the
    // TotalTime of the timer already running.
    if (!alive()) return;
    TotalTime = 0;
    aTime = 0;
    // At low frame rates the world slows down instead of jumping.
    world().time().maximumDeltaTime = MaxTimeDelte;
}

void GameTimer::applyPlayingState() {
    hm::Time& time = world().time();
    if (playing) {
        time.timeScale = 1;
        // LimitTimeDelta counts each playing frame as a full MaxTimeDelte; without it, a delta of
        // 0.2 is cut to the default 0.05.
        aDeltaTime = LimitTimeDelta ? MaxTimeDelte : std::clamp(time.deltaTime(), 0.0f, MaxTimeDelte);
    } else {
        time.timeScale = 0;
        aDeltaTime = 0;
    }
    GetFixedDeltaTime = time.fixedDeltaTime;
}

void GameTimer::update() {
    applyPlayingState();
    aTime += aDeltaTime;
    TotalTime = aTime;
}

}  // namespace game
