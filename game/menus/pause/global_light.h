#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/light.h"
#include "engine/render/screen_effect.h"

namespace game {

// The level's global light, which the pause menu's brightness sets: its intensity scales the picture
// through the camera's tint effect (white times the intensity) and, when it has one, an ambient light.
// The intensity authored in the scene is kept until the player chooses another for the chapter.
class GlobalLight : public hm::Behaviour {
    HM_TYPE(GlobalLight)
    static void reflect(hm::TypeBuilder<GlobalLight>& t);

    float intensity = 1;
    hm::Handle<hm::render::ScreenEffect> effect;
    hm::Handle<hm::render::Light> light;

    // The scene's global light; none when it has none.
    static GlobalLight* active();

    void awake() override;
    void lateUpdate() override;
};

}  // namespace game
