/*
 * Derives the interface clock from the current world's unscaled time, so a time scale of 0 does
 * not stop it; without a world it reads 0.
 */
#include "game/foundation/base/t.h"

#include "engine/core/world.h"
#include "game/foundation/base/ExceptionQIV.h"

namespace game {

float t::delta() {
    hm::World* world = hm::World::currentOrNull();
    float real = world ? world->time().unscaledDeltaTime() : 0.0f;
    switch (myTimeState) {
        case MyTimeState::Playing: return real;
        case MyTimeState::Stop: return 0;
        // A 0.02 s frame yields -0.02 here, so callers can receive a negative step.
        case MyTimeState::Back: return -real;
    }
    throw ExceptionQIV(ErrorType::Imposible);
}

float t::total() {
    hm::World* world = hm::World::currentOrNull();
    return world ? static_cast<float>(world->time().unscaledTime()) : 0.0f;
}

}  // namespace game
