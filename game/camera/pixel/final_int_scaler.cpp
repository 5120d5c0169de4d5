/*
 * Corrects the object's local scale on enabling and again on each update, both through rescale().
 * Each pass first puts nearScale back, because the world scale has to be measured without the
 * previous correction in it. The arithmetic is left to int_scale; this class measures and writes.
 */
#include "game/camera/pixel/final_int_scaler.h"

#include "engine/core/game_object.h"
#include "game/camera/pixel/int_scale_rules.h"

namespace game {

HM_REGISTER(FinalIntScaler, "FinalIntScaler")

void FinalIntScaler::reflect(hm::TypeBuilder<FinalIntScaler>& t) {
    t.field("zMinIs1", &FinalIntScaler::zMinIs1)
        .field("nearScale", &FinalIntScaler::nearScale)
        .field("otherArray", &FinalIntScaler::otherArray);
}

void FinalIntScaler::SetToGlobal(hm::Transform& transform, glm::vec3 scale) {
    // Scale 1 comes first so that the old local scale is not part of worldToLocal().
    transform.setLocalScale(glm::vec3(1.0f));
    transform.setLocalScale(glm::vec3(transform.worldToLocal() * glm::vec4(scale, 0.0f)));
}

void FinalIntScaler::onEnable() {
    rescale();
}

void FinalIntScaler::update() {
    rescale();
}

void FinalIntScaler::rescale() {
    hm::Transform& t = transform();
    t.setLocalScale(nearScale);
    lossyScale = t.lossyScale();
    for (int a = 0; a < 3; ++a) {
        finalLossyScale[a] = int_scale::wholeScale(lossyScale[a]);
        v2[a] = nearScale[a] != 0 ? lossyScale[a] / nearScale[a] : 0.0f;
    }
    // With nearScale 1 under parents scaled 2.4, the world scale 2.4 becomes 2, so local is 2 /
    // 2.4, about 0.83.
    glm::vec3 local = int_scale::finalLocalScale(nearScale, lossyScale, zMinIs1);
    t.setLocalScale(local);
    for (auto& other : otherArray) {
        if (hm::GameObject* o = other.get()) o->transform().setLocalScale(local);
    }
}

}  // namespace game
