/*
 * Sorts the scene's lights once and then keeps switching the ones that belong to rooms. start
 * fills the lists, calls LightUpdate and starts the routine that repeats the distance check.
 * LightUpdate decides by room and rebuilds lightInSameScene, the short list that
 * checkLightDistanceInner goes through between room changes. Both refresh viewers_ before
 * deciding, and both leave dark what SwitchLight has put in switchedOff_.
 */
#include "game/camera/lighting/light_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level/level_character.h"
#include "game/level/rooms/room_member.h"
#include "game/level/rooms/scene_helper.h"
#include "game/level/rooms/small_scene.h"

namespace game {

HM_REGISTER(LightManager, "LightManager")

void LightManager::reflect(hm::TypeBuilder<LightManager>& t) {
    t.field("globalLight", &LightManager::globalLight)
        .field("ignoredLightArray", &LightManager::ignoredLightArray)
        .field("turnOnLightDistance", &LightManager::turnOnLightDistance);
    t.method("LightUpdate", &LightManager::LightUpdate);
}

namespace {

// The lights follow whoever changes room.
[[maybe_unused]] const bool hooked = [] {
    auto previous = SceneHelper::hooks().roomChanged;
    SceneHelper::hooks().roomChanged = [previous](RoomMember& member, SmallScene* from, SmallScene* to) {
        if (previous) previous(member, from, to);
        if (LightManager* manager = LightManager::active()) manager->LightUpdate();
    };
    return true;
}();

bool under(const hm::GameObject& object, const hm::GameObject& ancestor) {
    // The walk starts at the object itself, so a light sitting directly on a player's object
    // counts as carried.
    for (const hm::GameObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

bool contains(const std::vector<hm::Handle<hm::render::Light>>& list, const hm::render::Light* light) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.get() == light; });
}

void setBurning(hm::render::Light& light, bool on) {
    // Writes only on a change, so the repeated checks do not enable a burning light again.
    if (light.enabled() != on) light.setEnabled(on);
}

// The objects of everyone who carries lights: the simple player, every player character.
std::vector<const hm::GameObject*> carriers() {
    // Unlike gatherViewers, this takes the simple player and the characters together, inactive
    // characters included, because lights are sorted only once.
    std::vector<const hm::GameObject*> out;
    if (RoomMember* simple = SceneHelper::simplePlayer()) out.push_back(&simple->memberObject());
    for (const auto& h : PlayerLists::playersWithSeperate) {
        if (LevelCharacter* c = h.get()) out.push_back(&c->gameObject());
    }
    return out;
}

}  // namespace

SmallScene* LightManager::roomOf(hm::render::Light& light) const {
    // The search goes upwards from the light's own object, so with nested rooms the innermost one
    // wins.
    for (hm::GameObject* o = &light.gameObject(); o; o = o->parent()) {
        if (auto* room = o->getComponent<SmallScene>()) return room;
    }
    return nullptr;
}

void LightManager::start() {
    lightz.clear();
    lightOfPlayer.clear();
    smallSceneOflightz.clear();
    const std::vector<const hm::GameObject*> players = carriers();
    for (hm::render::Light* light : world().findObjectsOfType<hm::render::Light>(true)) {
        lightz.emplace_back(light);
        // The order of the tests decides the list: the global light goes into lightz alone, and a
        // light both carried and ignored still lands in lightOfPlayer.
        if (light == globalLight.get()) continue;
        bool carried = std::any_of(players.begin(), players.end(),
                                   [&](const hm::GameObject* p) { return under(light->gameObject(), *p); });
        if (carried) {
            lightOfPlayer.emplace_back(light);
            continue;
        }
        if (contains(ignoredLightArray, light)) continue;
        if (SmallScene* room = roomOf(*light)) smallSceneOflightz.push_back({hm::Handle<hm::render::Light>(light), hm::Handle<SmallScene>(room)});
    }
    // Needs the room list filled above. It sets the first state at once, since the routine waits a
    // full interval before its first check.
    LightUpdate();
    startRoutine(checkDistances());
}

hm::Routine LightManager::checkDistances() {
    while (true) {
        co_await hm::seconds(kDistanceCheckSeconds);
        checkLightDistanceInner();
    }
}

void LightManager::gatherViewers() {
    viewers_.clear();
    if (RoomMember* simple = SceneHelper::simplePlayer()) {
        viewers_.push_back({simple->memberRoom(), simple->memberObject().transform().position().x});
        // With a simple player present, the characters do not count as viewers at all.
        return;
    }
    for (const auto& h : PlayerLists::playersWithSeperate) {
        LevelCharacter* c = h.get();
        // The cast gives null for a dead handle as well as for a character that is no RoomMember,
        // so testing member also covers c.
        auto* member = dynamic_cast<RoomMember*>(c);
        if (member && c->gameObject().activeInHierarchy())
            viewers_.push_back({member->memberRoom(), c->transform().position().x});
    }
}

void LightManager::LightUpdate() {
    lightInSameScene.clear();
    gatherViewers();
    for (const RoomLight& entry : smallSceneOflightz) {
        hm::render::Light* light = entry.light.get();
        if (!light) continue;
        const SmallScene* room = entry.room.get();
        if (!light_rules::roomIsLit(room, viewers_)) {
            setBurning(*light, false);
            continue;
        }
        if (light->lightType == hm::render::LightType::Directional) {
            // A directional light is not measured by distance, so it stays off the short list and
            // changes only in LightUpdate.
            setBurning(*light, !switchedOff(*light));
            continue;
        }
        setBurning(*light, burns(entry, *light));
        // Added even when it is dark now, so that the distance check can light it once someone
        // walks up.
        lightInSameScene.push_back(entry);
    }
}

void LightManager::checkLightDistanceInner() {
    gatherViewers();
    for (const RoomLight& entry : lightInSameScene) {
        if (hm::render::Light* light = entry.light.get()) setBurning(*light, burns(entry, *light));
    }
}

bool LightManager::burns(const RoomLight& entry, hm::render::Light& light) const {
    // The manual switch comes first: no viewer's nearness lights a lamp that was switched off.
    return !switchedOff(light) &&
           light_rules::burnsNear(entry.room.get(), light.transform().position().x, viewers_, turnOnLightDistance);
}

bool LightManager::switchedOff(const hm::render::Light& light) const {
    return contains(switchedOff_, &light);
}

void LightManager::SwitchLight(hm::GameObject& object, bool on) {
    object.setActive(on);
    // Inactive children are included, because switching off has just made the whole object
    // inactive.
    for (hm::render::Light* light : object.getComponentsInChildren<hm::render::Light>(true)) {
        // Drops dead entries and an earlier entry for this light, so switching off twice leaves
        // one entry and switching on leaves none.
        std::erase_if(switchedOff_, [&](const auto& h) { return !h.get() || h.get() == light; });
        if (!on) switchedOff_.emplace_back(light);
    }
    LightUpdate();
}

}  // namespace game
