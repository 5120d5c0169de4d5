/*
 * Chooses a sound name by the floor underfoot and plays it through a bank. playFloorSound() asks
 * pickSound(), which gets the material from floorMaterial() and tries numbered variants, then the
 * material's single sound, then the plain name. The position in each rotation is kept in turns_
 * per name and material, so changing floors does not reset the others.
 */
#include "game/audio/effects/floor_sound.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/audio/effects/sound_banks.h"
#include "game/foundation/util/layer_map.h"

namespace game {

HM_REGISTER(FloorMaterial, "FloorMaterial")
HM_REGISTER(FloorSound, "FloorSound")

namespace {
constexpr uint32_t kFloorLayers =
    (1u << LayerMap::Ground) | (1u << LayerMap::PenetrateGround) | (1u << LayerMap::PenetrateAirGround);

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
}  // namespace

void FloorMaterial::reflect(hm::TypeBuilder<FloorMaterial>& t) {
    t.field("material", &FloorMaterial::material);
}

void FloorSound::reflect(hm::TypeBuilder<FloorSound>& t) {
    t.field("bank", &FloorSound::bank);
    t.method("playFloorSound", &FloorSound::playFloorSound);
}

void FloorSound::awake() {
    if (!bank) bank = getComponent<ASoundTriggerManager2>();
}

std::string FloorSound::floorMaterial() const {
    hm::PhysicsWorld* physics = hm::PhysicsWorld::of(world());
    if (!physics) return "";
    glm::vec3 feet = transform().position();
    // With feet at y = 2 the ray starts at 2.25 and, being 1.0 long, ends at 1.25. Starting above
    // the feet still finds a floor they have sunk into slightly.
    auto hit = physics->raycast({feet.x, feet.y + kProbeUp}, {0, -1}, kProbeUp + kProbeDown, kFloorLayers);
    if (!hit || !hit->collider) return "";
    // The nearest FloorMaterial up the parent chain decides, so one marker on a parent can serve
    // many colliders.
    for (hm::GameObject* object = &hit->collider->gameObject(); object; object = object->parent()) {
        if (auto* floor = object->getComponent<FloorMaterial>()) return floor->material;
    }
    return "";
}

std::string FloorSound::pickSound(const std::string& name) {
    ASoundTriggerManager2* sounds = bank.get();
    if (!sounds) return "";
    std::string material = floorMaterial();
    if (!material.empty()) {
        std::string stem = name + "-" + material;
        // The numbered variants "-01", "-02", ... that the bank holds, in turn; else the stem itself.
        int count = 0;
        while (sounds->has(stem + "-" + twoDigits(count + 1))) ++count;
        if (count > 0) {
            int& turn = turns_[stem];
            // With count 3 the turns 0, 1, 2 give "-01", "-02", "-03" and then wrap to 0. The
            // modulo here keeps a stored turn in range if the bank now holds fewer variants.
            std::string picked = stem + "-" + twoDigits(turn % count + 1);
            turn = (turn + 1) % count;
            return picked;
        }
        if (sounds->has(stem)) return stem;
    }
    return sounds->has(name) ? name : "";
}

bool FloorSound::playFloorSound(std::string name) {
    ASoundTriggerManager2* sounds = bank.get();
    if (!sounds) {
        hm::log::error("FloorSound:" + gameObject().name() + " 沒有音效庫");
        return false;
    }
    std::string picked = pickSound(name);
    // No sound for this floor: the bank reports the name asked for.
    return sounds->playSound(picked.empty() ? name : picked);
}

}  // namespace game
