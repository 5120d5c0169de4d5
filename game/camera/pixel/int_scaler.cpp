/*
 * Recomputes the canvas factor on each update, so a change of screen height takes effect without
 * any event; with no canvas set, the update does nothing.
 */
#include "game/camera/pixel/int_scaler.h"

#include "engine/render/screen.h"
#include "game/camera/pixel/int_scale_rules.h"

namespace game {

HM_REGISTER(IntScaler, "IntScaler")

void IntScaler::reflect(hm::TypeBuilder<IntScaler>& t) {
    t.field("canvasScaler", &IntScaler::canvasScaler).field("baseHeight", &IntScaler::baseHeight);
}

void IntScaler::update() {
    hm::ui::Canvas* canvas = canvasScaler.get();
    if (!canvas) return;
    canvas->scaleFactor = int_scale::canvasFactor(static_cast<float>(hm::render::screenSize().y), baseHeight);
}

}  // namespace game
