#pragma once
#include "engine/core/type_registry.h"
#include "engine/ui/graphics.h"

namespace game {

// Lets a slider or an animation event fade an interface image through one number.
class AlphaSetByOther : public hm::Behaviour {
    HM_TYPE(AlphaSetByOther)
    static void reflect(hm::TypeBuilder<AlphaSetByOther>& t);

    hm::Handle<hm::ui::UIImage> image;

    void setAlpha(float a);
};

}  // namespace game
