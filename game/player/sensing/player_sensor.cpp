/*
 * Forwards trigger contacts as a message and keeps no state of its own: the collider's object or a
 * parent must hold a PlayerControl, and an empty Receiver ends the call early.
 */
#include "game/player/sensing/player_sensor.h"

#include "engine/core/messages.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(PlayerSensor, "PlayerSensor")

void PlayerSensor::reflect(hm::TypeBuilder<PlayerSensor>& t) {
    t.field("Receiver", &PlayerSensor::Receiver);
}

void PlayerSensor::onTriggerStay(hm::Collider& other) {
    hm::GameObject* receiver = Receiver.get();
    if (!receiver || !other.gameObject().getComponentInParent<PlayerControl>()) return;
    hm::sendMessage(*receiver, "OnPlayerCome");
}

}  // namespace game
