/*
 * Turns trigger contacts into hurt messages, at most one per target object for each time the area
 * is enabled. Enter and stay contacts both end in strike, which drops ignored objects, excluded
 * layers and targets already struck before it sends. The attack record is listed in Attack from
 * the first hit until onDestroy.
 */
#include "game/player/combat/monster_hurt_area.h"

#include <algorithm>

#include "engine/core/messages.h"
#include "game/foundation/util/layer_map.h"
#include "game/monsters/monster.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(MonsterHurtArea, "MonsterHurtArea")

void MonsterHurtArea::reflect(hm::TypeBuilder<MonsterHurtArea>& t) {
    t.field("attack", &MonsterHurtArea::attack)
        .field("HurtStay", &MonsterHurtArea::HurtStay)
        .field("ignoreAttacker", &MonsterHurtArea::ignoreAttacker)
        .field("ignorez", &MonsterHurtArea::ignorez);
}

namespace {

void addTree(hm::GameObject& object, std::vector<hm::Handle<hm::GameObject>>& out) {
    out.emplace_back(&object);
    for (hm::GameObject* child : object.children()) addTree(*child, out);
}

std::string pairPart(const hm::GameObject& object) {
    return object.path() + "::" + std::to_string(object.instanceId());
}

}  // namespace

void MonsterHurtArea::start() {
    if (!ignoreAttacker) return;
    // The attacker's tree is gathered once, here; children it gains later are not ignored.
    if (hm::GameObject* attacker = attack.Attacker.get()) addTree(*attacker, ignorez);
}

void MonsterHurtArea::onEnable() {
    // Enabling the area again begins a new strike, in which earlier targets can be hit once more.
    attacked.clear();
}

void MonsterHurtArea::onDestroy() {
    // The list holds the address of this member, which would dangle once the component is gone.
    Attack::unregister(attack);
}

void MonsterHurtArea::onTriggerEnter(hm::Collider& other) {
    strike(other);
}

void MonsterHurtArea::onTriggerStay(hm::Collider& other) {
    // Stay contacts pass the same attacked list, so a target already struck is not hurt again
    // while it remains inside.
    if (HurtStay) strike(other);
}

void MonsterHurtArea::strike(hm::Collider& other) {
    hm::GameObject& target = other.gameObject();
    hm::Handle<hm::GameObject> handle(&target);
    if (std::find(ignorez.begin(), ignorez.end(), handle) != ignorez.end()) return;
    int layer = target.layer();
    if (layer == LayerMap::SenseArea || layer == LayerMap::Ground || layer == LayerMap::PenetrateGround ||
        layer == LayerMap::PenetrateAirGround)
        return;
    // Keyed by object, not collider: several colliders on one object count once, while colliders
    // on separate child objects count separately. The instance id tells apart objects with the
    // same path.
    std::string key = pairPart(gameObject()) + "::" + pairPart(target);
    if (std::find(attacked.begin(), attacked.end(), key) != attacked.end()) return;
    // Recorded before any message goes out, so a contact raised by a receiver cannot strike the
    // same target twice.
    attacked.push_back(std::move(key));
    hm::GameObject* attacker = attack.Attacker.get();
    PlayerControl* player = attacker ? attacker->getComponent<PlayerControl>() : nullptr;
    // A target with DontUpperSend gets the messages itself; otherwise they are sent upwards from
    // it.
    bool here = target.getComponent<DontUpperSend>() != nullptr;
    auto send = [&](const char* message, const std::any& argument) {
        if (here) {
            hm::sendMessage(target, message, argument);
        } else {
            hm::sendMessageUpwards(target, message, argument);
        }
    };
    if (player) {
        player->isAttackEffect = true;
        send("OnMonsterHurt", player);
    }
    Attack::registerAttack(attack);
    // The argument holds a copy of attack, so what the receiver gets is not the registered record.
    send("OnMonsterHurt2", attack);
}

}  // namespace game
