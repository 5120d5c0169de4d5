/*
 * Fades a stack of sprite overlays by a character's hit points. bind creates the overlays once and
 * remembers where the hit points live; until then update does nothing.
 */
#include "game/player/blood_handle.h"

#include <cmath>

#include "game/player/player_control.h"

namespace game {

HM_REGISTER(BloodHandle, "BloodHandle")

void BloodHandle::reflect(hm::TypeBuilder<BloodHandle>& t) {
    t.field("bloodTemplate", &BloodHandle::bloodTemplate).field("bloodz", &BloodHandle::bloodz);
}

float BloodHandle::overlayAlpha(int i, float h) {
    // At h = 2.3, k is 2: overlay 2 gets alpha 0.7, overlays 0 and 1 stay at 0, and those from 3
    // up are at 1.
    int k = static_cast<int>(std::floor(h));
    if (i == k) return 1 - (h - static_cast<float>(k));
    return i < k ? 0.0f : 1.0f;
}

void BloodHandle::bind(const LockFloat& hp) {
    makeOverlays();
    hp_ = &hp;
    // The hit points belong to the character above; they are read only while it lives.
    owner_ = hm::Handle<hm::Behaviour>(gameObject().getComponentInParent<PlayerControl>());
}

void BloodHandle::makeOverlays() {
    if (ini) return;
    // Set before the template is checked, so a missing template is not tried again by a later
    // bind.
    ini = true;
    hm::GameObject* templ = bloodTemplate.get();
    if (!templ) return;
    for (const auto& sprite : bloodz) {
        hm::GameObject* overlay = world().instantiate(*templ, &gameObject());
        if (!overlay) continue;
        overlay->setActive(true);
        overlay->transform().setLocalPosition({0, 0, 0});
        auto* renderer = overlay->getComponent<hm::render::SpriteRenderer>();
        if (renderer) renderer->sprite = sprite;
        // An overlay without a renderer still takes a slot, which keeps later indexes in step;
        // update skips it.
        overlays.emplace_back(renderer);
    }
}

void BloodHandle::update() {
    if (!hp_ || !owner_) return;
    float h = hp_->V();
    for (size_t i = 0; i < overlays.size(); ++i) {
        if (hm::render::SpriteRenderer* renderer = overlays[i].get()) renderer->color.a = overlayAlpha(int(i), h);
    }
}

}  // namespace game
