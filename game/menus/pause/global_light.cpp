/*
 * Passes one intensity to a screen tint and an ambient light on every late update, whichever of
 * them exist. The awake step looks for both on its own object unless the scene has already set
 * them.
 */
#include "game/menus/pause/global_light.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace game {

HM_REGISTER(GlobalLight, "GlobalLight")

void GlobalLight::reflect(hm::TypeBuilder<GlobalLight>& t) {
    t.field("intensity", &GlobalLight::intensity);
    t.field("effect", &GlobalLight::effect);
    t.field("light", &GlobalLight::light);
}

GlobalLight* GlobalLight::active() {
    hm::World* world = hm::World::currentOrNull();
    return world ? world->findObjectOfType<GlobalLight>() : nullptr;
}

void GlobalLight::awake() {
    if (!effect) effect = hm::Handle<hm::render::ScreenEffect>(gameObject().getComponent<hm::render::ScreenEffect>());
    if (!light) light = hm::Handle<hm::render::Light>(gameObject().getComponent<hm::render::Light>());
}

void GlobalLight::lateUpdate() {
    // Only the shown value is limited: an intensity of 5 shows as 4 and -1 as 0, while the field
    // keeps its number, which is what PauseMenu stores.
    float shown = std::clamp(intensity, 0.0f, 4.0f);
    if (hm::render::ScreenEffect* tint = effect.get(); tint && tint->material)
        tint->material->setColor("_Color", {shown, shown, shown, 1.0f});
    if (hm::render::Light* ambient = light.get()) ambient->intensity = shown;
}

}  // namespace game
