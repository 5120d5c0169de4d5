/*
 * Clones the sprite's material on demand and pushes this control's state into it. flash() changes
 * only fields; apply() carries them to the material, from fixedUpdate() and at enabling, disabling
 * and Stop(). The fields are therefore the source: a value written straight into the material
 * under the same three keys is overwritten at the next step.
 */
#include "game/camera/shading/player_shader_control.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/camera/shading/material_help.h"
#include "game/foundation/base/GameTimer.h"

namespace game {

HM_REGISTER(PlayerShaderControl, "PlayerShaderControl")

void PlayerShaderControl::reflect(hm::TypeBuilder<PlayerShaderControl>& t) {
    t.field("SR", &PlayerShaderControl::SR)
        .field("Diffuse", &PlayerShaderControl::Diffuse)
        .field("Default", &PlayerShaderControl::Default)
        .field("EatLight", &PlayerShaderControl::EatLight)
        .field("AddColor", &PlayerShaderControl::AddColor)
        .field("AddColorMulti", &PlayerShaderControl::AddColorMulti)
        .field("Alpha", &PlayerShaderControl::Alpha)
        .field("ShineCount", &PlayerShaderControl::ShineCount)
        .field("timeScale", &PlayerShaderControl::timeScale)
        .field("onEnableAlphaSet1", &PlayerShaderControl::onEnableAlphaSet1);
    t.method("HurtAnimation", &PlayerShaderControl::HurtAnimation).method("Stop", &PlayerShaderControl::Stop);
}

hm::render::Material* PlayerShaderControl::ownMaterial() {
    hm::render::SpriteRenderer* sprite = SR.get();
    if (!sprite) return nullptr;
    // The renderer's material may be shared with other sprites (a template's copies share it).
    if (!own_ || sprite->material != own_) {
        // A renderer that was handed another material gets a fresh clone of that one; with none at
        // all, Diffuse or a default material is cloned.
        own_ = sprite->material ? std::make_shared<hm::render::Material>(*sprite->material)
                                : std::make_shared<hm::render::Material>(Diffuse ? *Diffuse : hm::render::Material());
        sprite->material = own_;
    }
    return own_.get();
}

void PlayerShaderControl::apply() {
    hm::render::Material* material = ownMaterial();
    if (!material) return;
    const hm::render::Material* wanted = EatLight ? Diffuse.get() : Default.get();
    // Swaps only the shader and leaves the material's other values; without the wanted material
    // the present shader stays.
    if (wanted && material->shader != wanted->shader) material->shader = wanted->shader;
    static const std::string kAddColor = "_AddColor", kAddColorMulti = "_AddColorMulti", kAlpha = "_Alpha";
    material->setColor(kAddColor, AddColor);
    material->setFloat(kAddColorMulti, AddColorMulti);
    material->setFloat(kAlpha, Alpha);
}

void PlayerShaderControl::onEnable() {
    EatLight = true;
    AddColorMulti = 0;
    apply();
}

void PlayerShaderControl::onDisable() {
    Animating = false;
    EatLight = true;
    apply();
}

void PlayerShaderControl::fixedUpdate() {
    apply();
}

void PlayerShaderControl::HurtAnimation() {
    if (!gameObject().activeInHierarchy()) return;
    // Two flashes at once would both write AddColorMulti and pull it up and down against each
    // other.
    stopAllRoutines();
    startRoutine(flash(hm::Handle<PlayerShaderControl>(this)));
}

void PlayerShaderControl::proxyHurtAnimation(hm::Behaviour& owner) {
    owner.startRoutine(flash(hm::Handle<PlayerShaderControl>(this)));
}

void PlayerShaderControl::Stop() {
    stopAllRoutines();
    AddColorMulti = 0;
    Animating = false;
    EatLight = true;
    // The copy also replaces the control's three values, so apply() has to follow it.
    if (hm::render::Material* material = ownMaterial(); material && Diffuse) MaterialHelp::copy(*material, *Diffuse);
    apply();
}

// Takes a handle because the control may be destroyed while the routine waits; self is tested
// again after each wait before it is used.
hm::Routine PlayerShaderControl::flash(hm::Handle<PlayerShaderControl> self) {
    if (!self) co_return;
    self->EatLight = false;
    self->Animating = true;
    // A flash restarted halfway climbs again from nothing.
    self->AddColorMulti = 0;
    // Read once, so a change of ShineCount counts from the next run; 0 or less skips straight to
    // the reset at the end.
    const int count = self->ShineCount;
    for (int i = 0; i < count; ++i) {
        float t = 0;
        while (self && self->AddColorMulti < 1) {
            t += GameTimer::DeltaTime() * self->timeScale;
            // t is not clamped, so an overshoot carries into the fall: steps of 0.4 give 0.4, 0.8,
            // 1.2 (shown as 1), then 0.8.
            self->AddColorMulti = std::clamp(t, 0.0f, 1.0f);
            co_await hm::nextFrame();
        }
        while (self && self->AddColorMulti > 0) {
            t -= GameTimer::DeltaTime() * self->timeScale;
            self->AddColorMulti = std::clamp(t, 0.0f, 1.0f);
            co_await hm::nextFrame();
        }
        if (!self) co_return;
    }
    self->AddColorMulti = 0;
    self->Animating = false;
    self->EatLight = true;
}

}  // namespace game
