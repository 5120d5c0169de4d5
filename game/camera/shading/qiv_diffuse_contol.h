#pragma once
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Keeps "_Alpha" and "_Color" of its sprite's material at `alpha` and `color` every frame step (a
// material of the sprite's own, taken at start).
class QIVDiffuseContol : public hm::Behaviour {
    HM_TYPE(QIVDiffuseContol)
    static void reflect(hm::TypeBuilder<QIVDiffuseContol>& t);

    float alpha = 1;
    glm::vec4 color{1.0f};

    void start() override;
    void update() override;

  private:
    std::shared_ptr<hm::render::Material> material_;
};

}  // namespace game
