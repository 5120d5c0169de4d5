#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// Drives the material of a character's sprite: the lit shader (`Diffuse`) or the unlit one (`Default`),
// the hurt flash towards `AddColor` and an opacity, written to the shader values "_AddColor",
// "_AddColorMulti" and "_Alpha" every physics step. The sprite gets a material of its own when the
// control first applies, so one character's flash never shows on another.
//
// A hurt shows `ShineCount` flashes on the unlit shader: the strength climbs to 1 and falls back to 0 at
// `timeScale` per second of game time each way (0.4 s a flash with the defaults), then the lit shader
// returns.
class PlayerShaderControl : public hm::Behaviour {
    HM_TYPE(PlayerShaderControl)
    static void reflect(hm::TypeBuilder<PlayerShaderControl>& t);

    hm::Handle<hm::render::SpriteRenderer> SR;
    std::shared_ptr<hm::render::Material> Diffuse, Default;
    bool EatLight = true;
    glm::vec4 AddColor{1.0f};
    float AddColorMulti = 0;
    float Alpha = 1;
    bool Animating = false;
    int ShineCount = 3;
    float timeScale = 5;
    bool onEnableAlphaSet1 = true;

    // Restarts the flash as a routine of this control (when its object is active).
    void HurtAnimation();
    // Starts the flash as a routine of another behaviour, so stopping that behaviour's routines stops it.
    void proxyHurtAnimation(hm::Behaviour& owner);
    // Ends any flash: lit again, strength 0, the lit material copied into the sprite's.
    void Stop();
    // Writes the shader and the three values into the sprite's material.
    void apply();

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    static hm::Routine flash(hm::Handle<PlayerShaderControl> self);
    hm::render::Material* ownMaterial();
    std::shared_ptr<hm::render::Material> own_;
};

}  // namespace game
