#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"

namespace hm::render {

// Effects applied to the image of the camera on the same object, in component order.
class ScreenEffect : public Behaviour {
    HM_TYPE(ScreenEffect)

    std::shared_ptr<Material> material;

    static void reflect(TypeBuilder<ScreenEffect>& t);
};

}  // namespace hm::render
