/*
 * Passes a trigger contact on to a door: when the collider's own object carries a real, enabled
 * Player, the door component beside this one surveys that player.
 */
#include "game/monsters/rat_king/run_through_doorway.h"

#include "engine/core/game_object.h"
#include "game/interactables/doors/survey_object_door2.h"
#include "game/player/simple_player.h"

namespace game {

HM_REGISTER(RunThroughDoorway, "RunThroughDoorway")

void RunThroughDoorway::onTriggerEnter(hm::Collider& other) {
    auto* player = other.gameObject().getComponent<Player>();
    auto* door = gameObject().getComponent<SurveyObject_Door2>();
    if (!player || player->fakePlayer || !door || !player->enabled()) return;
    door->OnSurvey(*player);
}

}  // namespace game
