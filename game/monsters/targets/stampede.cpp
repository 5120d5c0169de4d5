/*
 * Carries a stamp to its target in two messages: the area notifies the object of the entering
 * collider, and a StampedeLife there relays the news upwards.
 */
#include "game/monsters/targets/stampede.h"

#include "engine/core/messages.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(StampedeArea, "StampedeArea")
HM_REGISTER(StampedeLife, "StampedeLife")

void StampedeArea::reflect(hm::TypeBuilder<StampedeArea>& t) {
    t.field("Enabled", &StampedeArea::Enabled).field("Owner", &StampedeArea::Owner);
}

void StampedeArea::onTriggerEnter(hm::Collider& other) {
    if (!Enabled) return;
    hm::sendMessage(other.gameObject(), "OnStampede", Owner.get());
}

void StampedeLife::reflect(hm::TypeBuilder<StampedeLife>& t) {
    t.method("OnStampede", &StampedeLife::OnStampede);
}

// The stamping player is dropped here, so receivers of OnLifeStampede are not told who it was.
void StampedeLife::OnStampede(PlayerControl*) {
    hm::sendMessageUpwards(gameObject(), "OnLifeStampede");
}

}  // namespace game
