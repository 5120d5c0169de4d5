/*
 * Filters a camera's image through a material built on demand from a shader name. prepareImage is
 * the path for each image: the checks, the material if there is none yet, set, the registered
 * actions, then draw, which hands back program_. set and setValue both walk the fields that values
 * lists, one copying fields into the material and the other an animated value into a field. An
 * animated value therefore reaches the material at the next set.
 */
#include "game/camera/effects/qiv_post_effect.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(QivPostEffect, "QivPostEffect")
HM_REGISTER(SimplePostEffect, "SimplePostEffect")

void QivPostEffect::reflect(hm::TypeBuilder<QivPostEffect>& t) {
    t.field("shader", &QivPostEffect::shader).field("myEnabled", &QivPostEffect::myEnabled);
}

void SimplePostEffect::reflect(hm::TypeBuilder<SimplePostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("floatz", &SimplePostEffect::floatz);
}

void QivPostEffect::removeSet(const Action<hm::render::Material&>& action) {
    // Erases each equal entry, so an action added twice is gone after one call.
    std::erase(setMaterialAction, action);
}

bool QivPostEffect::shaderSupported(const std::string& name) {
    // The remembered name starts empty with the answer false, so an empty shader name is refused
    // without asking the device.
    if (name != checkedShader_) {
        hm::render::RenderSystem* system = hm::render::renderSystem();
        checkedShader_ = name;
        checkedSupported_ = system && !name.empty() && system->device().supportsEffectShader(name);
    }
    return checkedSupported_;
}

bool QivPostEffect::isOK(const QivPostEffect* effect) {
    // False until prepareImage has made the material, and again after onDisable has dropped it.
    if (!effect || !effect->material || effect->shader.empty()) return false;
    hm::render::RenderSystem* system = hm::render::renderSystem();
    return system && system->device().supportsEffectShader(effect->shader);
}

void QivPostEffect::set(hm::render::Material& m) {
    struct Write final : Values {
        hm::render::Material& m;
        explicit Write(hm::render::Material& material) : m(material) {}
        void operator()(const std::string& name, float& field) override { m.setFloat(name, field); }
        void operator()(const std::string& name, glm::vec2& field) override {
            // Materials take vectors of four, so the two spare components are filled with zero.
            m.setVector(name, glm::vec4(field, 0.0f, 0.0f));
        }
        void operator()(const std::string& name, glm::vec4& field) override { m.setColor(name, field); }
    } write(m);
    values(write);
}

void QivPostEffect::setValue(hm::anim::Property, const std::string& name, glm::vec4 value, bool) {
    // A name that matches no listed field changes nothing. Narrower fields take the leading
    // components: (0.5, 0.2, 0, 0) sets a float to 0.5 and a vec2 to (0.5, 0.2).
    struct Assign final : Values {
        const std::string& name;
        glm::vec4 value;
        Assign(const std::string& n, glm::vec4 v) : name(n), value(v) {}
        void operator()(const std::string& n, float& field) override {
            if (n == name) field = value.x;
        }
        void operator()(const std::string& n, glm::vec2& field) override {
            if (n == name) field = glm::vec2(value);
        }
        void operator()(const std::string& n, glm::vec4& field) override {
            if (n == name) field = value;
        }
    } assign(name, value);
    values(assign);
}

const hm::render::EffectProgram* QivPostEffect::prepareImage(const hm::render::Camera& camera, glm::ivec2 size) {
    // The shader is asked about last, so an effect that is switched off costs no device query.
    if (!myEnabled || !isActiveAndEnabled() || !shaderSupported(shader)) return nullptr;
    if (!material) {
        material = std::make_shared<hm::render::Material>(shader);
        materialMade(*material);
        hm::log::info("shader&material設定成功");
    }
    // A changed shader name goes into the existing material, so materialMade does not run again.
    if (material->shader != shader) material->shader = shader;
    set(*material);
    for (const auto& action : setMaterialAction) action(*material);
    return draw(camera, size);
}

const hm::render::EffectProgram* QivPostEffect::draw(const hm::render::Camera&, glm::ivec2) {
    // The returned pointer is to this member, which the next call refills.
    program_.makeSinglePass(material.get());
    return &program_;
}

void QivPostEffect::onDisable() {
    material.reset();
    program_.clear();
}

void SimplePostEffect::set(hm::render::Material& m) {
    // The base step is not called, and floatz is not listed through values, so setValue does not
    // reach these numbers. If a name occurs twice, the later entry wins.
    for (const NamedFloat& f : floatz) m.setFloat(f.name, f.value);
}

}  // namespace game

namespace hm {

bool FieldCodec<game::NamedFloat>::read(const Json& j, game::NamedFloat& out, const RefResolver& refs,
                                        std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("name", &game::NamedFloat::name),
                             game::member("value", &game::NamedFloat::value));
}

}  // namespace hm
