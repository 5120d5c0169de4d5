#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"

namespace game {

// Scales a canvas by a whole number for crisp interface pixels: every frame step its scale factor is
// the screen height over `baseHeight`, made whole and at least 1 (int_scale_rules.h). The factor acts
// on a canvas of constant pixel size.
class IntScaler : public hm::Behaviour {
    HM_TYPE(IntScaler)
    static void reflect(hm::TypeBuilder<IntScaler>& t);

    hm::Handle<hm::ui::Canvas> canvasScaler;
    float baseHeight = 720;

    void update() override;
};

}  // namespace game
