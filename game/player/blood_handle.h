#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/triggers/lock_float.h"

namespace game {

// Blood overlays on a character: one overlay per sprite of bloodz, made from bloodTemplate. As hit
// points fall the overlays appear one by one, the overlay of the current whole number fading in as the
// fraction drops.
class BloodHandle : public hm::Behaviour {
    HM_TYPE(BloodHandle)
    static void reflect(hm::TypeBuilder<BloodHandle>& t);

    hm::Handle<hm::GameObject> bloodTemplate;
    std::vector<std::shared_ptr<const hm::render::Sprite>> bloodz;
    bool ini = false;
    std::vector<hm::Handle<hm::render::SpriteRenderer>> overlays;

    // The character's hit points; given by the character when it starts.
    void bind(const LockFloat& hp);
    void update() override;

    // The alpha of overlay i at h hit points.
    static float overlayAlpha(int i, float h);

  private:
    void makeOverlays();
    const LockFloat* hp_ = nullptr;
    hm::Handle<hm::Behaviour> owner_;
};

}  // namespace game
