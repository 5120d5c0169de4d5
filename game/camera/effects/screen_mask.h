#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "game/camera/effects/qiv_post_effect.h"

namespace game {

// One circle of sight of a ScreenMask: around `target`, of radius `r` (a fraction of the view's height).
struct ScreenMaskTarget {
    hm::Handle<hm::GameObject> target;
    float r = 0.2f;
};

// Darkness over the image except in circles around up to 10 targets, with soft edges of
// EdgeBlurLength ("effect/screen-mask"). Each frame entry i writes "_Pos"[i], the target's place in the
// camera's view (fractions of the view from its bottom-left), and "_R"[i] = r; an entry without a live
// target writes (-100, -100, 0, 0) and 0. The positions are measured in `camera` (the main camera when
// none is set; nothing is written without a camera). Entries past the 10th are left out.
class ScreenMask : public QivPostEffect {
    HM_TYPE(ScreenMask)
    static void reflect(hm::TypeBuilder<ScreenMask>& t);
    ScreenMask() { shader = "effect/screen-mask"; }

    static constexpr int kMaxTargets = 10;

    hm::Handle<hm::render::Camera> camera;
    std::vector<ScreenMaskTarget> targets;
    float PosCount = kMaxTargets;
    float EdgeBlurLength = 0.2f;

    void set(hm::render::Material& material) override;

  protected:
    void values(Values& v) override;

  private:
    bool warnedTooMany_ = false;
};

}  // namespace game

namespace hm {
template <>
struct FieldCodec<game::ScreenMaskTarget> {
    static bool read(const Json& j, game::ScreenMaskTarget& out, const RefResolver& refs, std::string& error);
    static void remap(game::ScreenMaskTarget& value, const RefRemap& remap) { remap.apply(value.target); }
};
}  // namespace hm
