/*
 * Exposes the light's settings to reflection and keeps the light in the shared registry between
 * enable and disable, which is how it is found without a world scan.
 */
#include "engine/render/light.h"

#include "engine/render/registry.h"

namespace hm::render {

HM_REGISTER(Light, "Light")

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::lightType);
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
}

void Light::onEnable() {
    Registry<Light>::add(this);
}
void Light::onDisable() {
    Registry<Light>::remove(this);
}

}  // namespace hm::render
