/*
 * Rewrites local scales every frame, either from the screen's aspect or from another object, so a
 * scale set elsewhere on the same axes does not last.
 */
#include "game/foundation/behaviours/scaling.h"

#include "engine/core/world.h"
#include "game/foundation/util/measure.h"

namespace game {

HM_REGISTER(ScaleWithScrean, "ScaleWithScrean")
HM_REGISTER(SetScaleByOther, "SetScaleByOther")
HM_REGISTER(qivGizmo, "qivGizmo")

void ScaleWithScrean::reflect(hm::TypeBuilder<ScaleWithScrean>& t) {
    t.field("aScaleBy", &ScaleWithScrean::aScaleBy).field("OriginScale", &ScaleWithScrean::OriginScale);
}

void ScaleWithScrean::onEnable() {
    // OriginScale must come from the unstretched object; recording it again would take an already
    // stretched scale as the base.
    if (recorded_) return;
    OriginScale = transform().localScale();
    recorded_ = true;
}

void ScaleWithScrean::update() {
    const glm::vec2 screen = measure::ScreenSize();
    glm::vec3 scale = transform().localScale();
    if (aScaleBy == ScaleBy::Width) {
        // On a 1920 by 1080 screen an OriginScale.x of 1 becomes 0.5625; y and z keep their
        // current values.
        scale.x = OriginScale.x / screen.x * screen.y;
    } else {
        scale.y = OriginScale.x * screen.x / screen.y;
    }
    transform().setLocalScale(scale);
}

void SetScaleByOther::reflect(hm::TypeBuilder<SetScaleByOther>& t) {
    t.field("other", &SetScaleByOther::other);
}

void SetScaleByOther::copy() {
    // When the other object is gone, the last copied scale stays.
    if (hm::GameObject* o = other.get()) transform().setLocalScale(o->transform().localScale());
}

void qivGizmo::reflect(hm::TypeBuilder<qivGizmo>& t) {
    t.field("size", &qivGizmo::size);
}

}  // namespace game
