/*
 * Sends hurt messages from an area to whatever stays in it, and relays a burn from one object to
 * another; the relay answers the same message name that the area sends for Fire, so a FireHurt on
 * the touched object or an ancestor can carry the burn to a Target elsewhere.
 */
#include "game/monsters/monster_continue_hurt_area.h"

#include "engine/core/log.h"
#include "engine/core/messages.h"

namespace game {

HM_REGISTER(MonsterContinueHurtArea, "MonsterContinueHurtArea")
HM_REGISTER(FireHurt, "FireHurt")

void MonsterContinueHurtArea::reflect(hm::TypeBuilder<MonsterContinueHurtArea>& t) {
    t.field("Fire", &MonsterContinueHurtArea::Fire).field("Laser", &MonsterContinueHurtArea::Laser);
}

void MonsterContinueHurtArea::onTriggerStay(hm::Collider& other) {
    hm::GameObject& target = other.gameObject();
    if (Fire) {
        hm::sendMessageUpwards(target, "OnMonsterFireContinueHurt");
    } else if (Laser) {
        hm::sendMessageUpwards(target, "OnMonsterLaserContinueHurt", this);
    } else {
        hm::sendMessageUpwards(target, "OnMonsterContinueHurt");
    }
}

void FireHurt::reflect(hm::TypeBuilder<FireHurt>& t) {
    t.field("Target", &FireHurt::Target);
    t.method("OnMonsterFireContinueHurt", &FireHurt::OnMonsterFireContinueHurt);
}

void FireHurt::OnMonsterFireContinueHurt() {
    hm::GameObject* target = Target.get();
    if (!target) {
        hm::log::warning("FireHurt without a Target: " + gameObject().name());
        return;
    }
    // The message keeps its name, so Target has to be an object other than this one, or the burn
    // would come back to this method.
    hm::sendMessage(*target, "OnMonsterFireContinueHurt", {}, true);
}

}  // namespace game
