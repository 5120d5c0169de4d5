#pragma once
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace hm::render {

enum class LightType { Point = 0, Spot = 1, Directional = 2, Ambient = 3 };

// Lights sprites drawn with the lit shader. Ambient lights add to the scene's ambient colour; of the
// others, the 8 brightest near each camera are used. Spots and directional lights shine along forward.
class Light : public Behaviour {
    HM_TYPE(Light)

    LightType lightType = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 5.0f;
    float spotAngle = 45.0f;  // full cone angle, degrees

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Light>& t);
};

}  // namespace hm::render
