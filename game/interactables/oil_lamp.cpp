/*
 * Lets a lamp be filled once and remembers it: start() restores the stored state, and
 * onTriggerStay takes the can from a character that carries one and stores the change.
 */
#include "game/interactables/oil_lamp.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/persistence/data_center.h"
#include "game/player/player_control.h"

namespace game {

HM_REGISTER(OilLamp, "OilLamp")

void OilLamp::reflect(hm::TypeBuilder<OilLamp>& t) {
    t.field("Light", &OilLamp::Light).field("fillSound", &OilLamp::fillSound).field("Filled", &OilLamp::Filled);
}

void OilLamp::start() {
    fillSound.make(gameObject());
    // The table can only turn Filled on; a lamp marked as filled in the scene stays so whatever is
    // stored.
    if (const bool* stored = DataCenter::GlobalDataBoolTable.find(filledKey()); stored && *stored) Filled = true;
    if (hm::GameObject* light = Light.get()) light->setActive(Filled);
}

void OilLamp::onTriggerStay(hm::Collider& other) {
    if (Filled) return;
    auto* pc = other.gameObject().getComponent<PlayerControl>();
    if (!pc || !pc->Oil || pc->aState != PlayerState::CarryObject) return;
    // The pointer is taken before the handle is cleared, because destroy() still needs it.
    hm::GameObject* can = pc->Oil.get();
    pc->Oil.reset();
    pc->SetNormal();
    world().destroy(can);
    Filled = true;
    // The key holds only the object's name, so lamps that share a name share this entry.
    DataCenter::setOrAddValueForBoolTable(filledKey(), true);
    if (hm::GameObject* light = Light.get()) light->setActive(true);
    fillSound.play();
    hm::log::info("[" + gameObject().name() + "]添油");
}

}  // namespace game
