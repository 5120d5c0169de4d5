/*
 * Lets clips write to the materials of sprite renderers and screen effects, and to lights, by
 * wrapping the component in a small ValueTarget adapter. A binder registered during static
 * initialisation chooses the adapter from the property; bindValue calls it when the object has no
 * fitting component that drives the property itself. An adapter holds a plain pointer to its
 * component, which is why the binding also names that component as its owner.
 */
#include <memory>

#include "engine/anim/value_target.h"
#include "engine/core/game_object.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/screen_effect.h"
#include "engine/render/sprite_renderer.h"

// Clips drive the materials of sprite renderers and screen effects and the lights of the renderer.
namespace hm::anim {
namespace {

// The scalar flag is tested first, so a scalar track writes a float whatever the material holds
// under that name. Otherwise a value already stored as a colour stays a colour, and a name that is
// new or of another type is written as a vector.
void setMaterialValue(render::Material& material, const std::string& name, glm::vec4 value, bool scalar) {
    if (scalar) return material.setFloat(name, value.x);
    const render::MaterialValue* existing = material.find(name);
    if (existing && std::holds_alternative<render::Color>(*existing)) return material.setColor(name, value);
    material.setVector(name, value);
}

// A renderer's material is made its own when a clip first drives it, so the clip does not change every
// sprite that shares the material.
class SpriteMaterialTarget final : public ValueTarget {
  public:
    explicit SpriteMaterialTarget(render::SpriteRenderer& renderer) : renderer_(&renderer) {
        // The copy happens on construction, so binding alone already replaces the renderer's
        // material, before any value is written. Values the clip does not drive carry over from
        // the shared material.
        renderer_->material = renderer_->material ? std::make_shared<render::Material>(*renderer_->material)
                                                  : std::make_shared<render::Material>();
    }
    bool drives(Property p) const override { return p == Property::Material; }
    void setValue(Property, const std::string& name, glm::vec4 value, bool scalar) override {
        if (renderer_->material) setMaterialValue(*renderer_->material, name, value, scalar);
    }

  private:
    render::SpriteRenderer* renderer_;
};

class EffectMaterialTarget final : public ValueTarget {
  public:
    explicit EffectMaterialTarget(render::ScreenEffect& effect) : effect_(&effect) {}
    bool drives(Property p) const override { return p == Property::Material; }
    void setValue(Property, const std::string& name, glm::vec4 value, bool scalar) override {
        // No copy is made here: the write goes to the material the effect holds at that moment,
        // and whatever else shares it sees the change. An effect without a material ignores the
        // value.
        if (effect_->material) setMaterialValue(*effect_->material, name, value, scalar);
    }

  private:
    render::ScreenEffect* effect_;
};

class LightTarget final : public ValueTarget {
  public:
    explicit LightTarget(render::Light& light) : light_(&light) {}
    bool drives(Property p) const override { return p == Property::LightIntensity || p == Property::LightColor; }
    void setValue(Property p, const std::string&, glm::vec4 value, bool) override {
        // drives() accepts two properties, so whatever is not the intensity is the colour.
        if (p == Property::LightIntensity)
            light_->intensity = value.x;
        else
            light_->color = value;
    }

  private:
    render::Light* light_;
};

[[maybe_unused]] const bool registered = addValueBinder([](GameObject& object, Property p) -> ValueBinding {
    if (p == Property::Material) {
        if (auto* renderer = object.getComponent<render::SpriteRenderer>())
            return {std::make_unique<SpriteMaterialTarget>(*renderer), renderer};
        if (auto* effect = object.getComponent<render::ScreenEffect>())
            return {std::make_unique<EffectMaterialTarget>(*effect), effect};
        return {};
    }
    if (p == Property::LightIntensity || p == Property::LightColor) {
        if (auto* light = object.getComponent<render::Light>()) return {std::make_unique<LightTarget>(*light), light};
    }
    return {};
});

}  // namespace
}  // namespace hm::anim
