/*
 * Sets the facing in awake, hides the figure through a routine begun in start, and shows it again
 * in OpenOver.
 */
#include "game/interactables/doors/door.h"

#include "engine/core/game_object.h"
#include "game/level/game_manager.h"

namespace game {

HM_REGISTER(Door, "Door")

void Door::reflect(hm::TypeBuilder<Door>& t) {
    t.field("Player", &Door::Player);
    t.method("OpenOver", &Door::OpenOver);
}

void Door::awake() {
    GameManager::aPlayerFaceTo = GameManager::FaceTo::Right;
}

void Door::start() {
    startRoutine(hideAtFrameEnd());
}

// Waiting for the frame's end leaves the figure active during its first frame.
hm::Routine Door::hideAtFrameEnd() {
    co_await hm::endOfFrame();
    if (hm::GameObject* figure = Player.get()) figure->setActive(false);
}

void Door::OpenOver() {
    if (hm::GameObject* figure = Player.get()) figure->setActive(true);
}

}  // namespace game
