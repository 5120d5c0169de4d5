/*
 * Tells the mask shader where its circles are, by turning the targets' world positions into view
 * coordinates. set first has the base write the two single values listed by values, then fills two
 * material arrays of fixed length, one for positions and one for radii. With a camera at hand each
 * slot is rewritten on every call, so a target that is removed or destroyed leaves no circle
 * behind.
 */
#include "game/camera/effects/screen_mask.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/foundation/util/member_codec.h"

namespace game {

HM_REGISTER(ScreenMask, "ScreenMask")

void ScreenMask::reflect(hm::TypeBuilder<ScreenMask>& t) {
    t.inherit<QivPostEffect>();
    t.field("camera", &ScreenMask::camera)
        .field("targets", &ScreenMask::targets)
        .field("PosCount", &ScreenMask::PosCount)
        .field("EdgeBlurLength", &ScreenMask::EdgeBlurLength);
}

void ScreenMask::values(Values& v) {
    static const std::string count = "_PosCount", edge = "_EdgeBlurLength";
    // The field itself is clamped on each walk. If a clip sets it to 25, the walk made by the next
    // set brings it to 10 before it is written.
    PosCount = std::clamp(PosCount, 0.0f, static_cast<float>(kMaxTargets));
    v(count, PosCount), v(edge, EdgeBlurLength);
}

namespace {

// The material's array of that name, made when missing, of exactly `n` entries; changed in place
// from then on.
template <class T>
std::vector<T>& arrayIn(hm::render::Material& m, const std::string& name, size_t n) {
    hm::render::MaterialValue* value = m.find(name);
    // A value of another type under this name is replaced too. The lookup is repeated afterwards
    // because the first pointer may be null.
    if (!value || !std::holds_alternative<std::vector<T>>(*value)) {
        if constexpr (std::is_same_v<T, float>)
            m.setFloatArray(name, std::vector<float>(n));
        else
            m.setVectorArray(name, std::vector<glm::vec4>(n));
        value = m.find(name);
    }
    auto& array = std::get<std::vector<T>>(*value);
    // An array already there with another length is cut or filled up with zeros, so the caller can
    // index up to n - 1.
    array.resize(n);
    return array;
}

}  // namespace

void ScreenMask::set(hm::render::Material& m) {
    QivPostEffect::set(m);
    hm::render::Camera* view = camera.get();
    if (!view) view = hm::render::Camera::main();
    // The count and edge values are in the material by now; without a camera only the arrays keep
    // their former contents.
    if (!view) return;
    // The flag is not reset, so this component warns once however often it draws.
    if (targets.size() > kMaxTargets && !warnedTooMany_) {
        warnedTooMany_ = true;
        hm::log::warning("ScreenMask '" + gameObject().path() + "': only the first " +
                         std::to_string(kMaxTargets) + " of " + std::to_string(targets.size()) +
                         " targets are shown");
    }
    static const std::string kPos = "_Pos", kR = "_R";
    auto& positions = arrayIn<glm::vec4>(m, kPos, kMaxTargets);
    auto& radii = arrayIn<float>(m, kR, kMaxTargets);
    for (size_t i = 0; i < kMaxTargets; ++i) {
        hm::GameObject* target = i < targets.size() ? targets[i].target.get() : nullptr;
        if (!target) {
            // The view spans 0 to 1, so -100 puts an unused slot far outside it, and the zero
            // replaces the radius of a former target.
            positions[i] = glm::vec4(-100.0f, -100.0f, 0.0f, 0.0f);
            radii[i] = 0;
            continue;
        }
        glm::vec3 p = view->worldToViewportPoint(target->transform().position());
        positions[i] = glm::vec4(p.x, p.y, 0.0f, 0.0f);
        radii[i] = targets[i].r;
    }
}

}  // namespace game

namespace hm {

bool FieldCodec<game::ScreenMaskTarget>::read(const Json& j, game::ScreenMaskTarget& out, const RefResolver& refs,
                                              std::string& error) {
    return game::readMembers(j, out, refs, error, game::member("target", &game::ScreenMaskTarget::target),
                             game::member("r", &game::ScreenMaskTarget::r));
}

}  // namespace hm
