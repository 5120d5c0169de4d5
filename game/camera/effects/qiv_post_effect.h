#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/value_target.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen_effect.h"
#include "game/foundation/component/action.h"

namespace game {

// The base of the screen effects: on a camera's object, it filters the camera's image through its
// `shader` with values of its own. Whenever the camera renders:
// - switched off (`myEnabled` false, or disabled), or with a shader that is missing or that this
//   machine cannot draw: the image passes unchanged, and no material is made;
// - otherwise the material is made from the shader on first use (never saved with the scene; logged
//   "shader&material設定成功"), the member writes its values into it (`set`), every `setMaterialAction`
//   handler may change it further, and the image is drawn through pass 0 (or the member's own passes).
// Disabling the effect drops its material at once.
//
// Clips drive a member's values by shader value name ("material" tracks, `_Level`), which sets the
// field the value is written from.
class QivPostEffect : public hm::render::ScreenEffect, public hm::anim::ValueTarget {
    HM_TYPE(QivPostEffect)
    static void reflect(hm::TypeBuilder<QivPostEffect>& t);

    std::string shader;
    bool myEnabled = true;
    std::vector<Action<hm::render::Material&>> setMaterialAction;

    hm::render::Material* insideMaterial() const { return material.get(); }
    void addSet(Action<hm::render::Material&> action) { setMaterialAction.push_back(std::move(action)); }
    void removeSet(const Action<hm::render::Material&>& action);

    // The effect, its material and its shader all exist (and the shader can be drawn here).
    static bool isOK(const QivPostEffect* effect);
    // The member's own parameter step: its values into the material.
    virtual void set(hm::render::Material& material);

    const hm::render::EffectProgram* prepareImage(const hm::render::Camera& camera, glm::ivec2 size) override;
    void onDisable() override;

    bool drives(hm::anim::Property property) const override { return property == hm::anim::Property::Material; }
    void setValue(hm::anim::Property, const std::string& name, glm::vec4 value, bool scalar) override;

  protected:
    // Each shader value of the member with the field it is written from.
    struct Values {
        virtual ~Values() = default;
        virtual void operator()(const std::string& name, float& field) = 0;
        virtual void operator()(const std::string& name, glm::vec2& field) = 0;
        virtual void operator()(const std::string& name, glm::vec4& field) = 0;  // colours
    };
    virtual void values(Values&) {}
    // After the material is made: textures that are set once.
    virtual void materialMade(hm::render::Material&) {}
    // Fills program_ for the camera's image; by default pass 0 of the material.
    virtual const hm::render::EffectProgram* draw(const hm::render::Camera& camera, glm::ivec2 size);
    // Whether the device can draw this shader (asked once per shader name).
    bool shaderSupported(const std::string& name);

  private:
    std::string checkedShader_;
    bool checkedSupported_ = false;
};

// A named number for a material: {"name": "_Amount", "value": 0.5}.
struct NamedFloat {
    std::string name;
    float value = 0;
};

// A member with no values of its own; its `floatz` go into the material too.
class SimplePostEffect : public QivPostEffect {
    HM_TYPE(SimplePostEffect)
    static void reflect(hm::TypeBuilder<SimplePostEffect>& t);

    std::vector<NamedFloat> floatz;

    void set(hm::render::Material& material) override;
};

}  // namespace game

namespace hm {
template <>
struct FieldCodec<game::NamedFloat> {
    static bool read(const Json& j, game::NamedFloat& out, const RefResolver& refs, std::string& error);
};
}  // namespace hm
