#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace game {

// Keeps its object's world scale at whole numbers, so pixel art stays crisp under scaled parents: every
// frame step it starts from `nearScale`, reads the world scale that gives (`lossyScale`), makes it whole
// (`finalLossyScale`: rounded half to even, at least 1 in size, sign kept) and sets the local scale that
// reaches it, on itself and on every transform of `otherArray`. See int_scale_rules.h.
class FinalIntScaler : public hm::Behaviour {
    HM_TYPE(FinalIntScaler)
    static void reflect(hm::TypeBuilder<FinalIntScaler>& t);

    bool zMinIs1 = true;
    glm::vec3 nearScale{1.0f};
    glm::vec3 lossyScale{1.0f}, finalLossyScale{1.0f}, v2{1.0f};
    std::vector<hm::Handle<hm::GameObject>> otherArray;

    // Gives the transform the local scale whose world scale is `scale`: local scale 1, then the
    // world-to-local matrix without its translation applied to the scale.
    static void SetToGlobal(hm::Transform& transform, glm::vec3 scale);

    void onEnable() override;
    void update() override;

  private:
    void rescale();
};

}  // namespace game
