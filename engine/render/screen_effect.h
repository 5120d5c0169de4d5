#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/effect_program.h"
#include "engine/render/material.h"

namespace hm::render {

class Camera;

// Effects applied to the image of the camera on the same object, in component order.
class ScreenEffect : public Behaviour {
    HM_TYPE(ScreenEffect)

    std::shared_ptr<Material> material;

    // Asked each time the camera renders, just before its image is filtered: what to draw, or none to
    // pass the image through unchanged. By default pass 0 of `material`. Effects with parameters of
    // their own write them into their material here; the answer must live until the frame is drawn.
    virtual const EffectProgram* prepareImage(const Camera& camera, glm::ivec2 viewportSize);

    static void reflect(TypeBuilder<ScreenEffect>& t);

  protected:
    EffectProgram program_;
};

}  // namespace hm::render
