#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// The revolver cylinder in the corner, for the main player's gun: a cylinder with as many loaded
// chambers as rounds in the gun, turning while the next shot gets ready. Shown while the gun is not
// full, and while the aim key is held.
class BulletUIShower : public hm::Behaviour {
    HM_TYPE(BulletUIShower)
    static void reflect(hm::TypeBuilder<BulletUIShower>& t);

    hm::Handle<hm::render::SpriteRenderer> BulletShower;
    std::vector<std::shared_ptr<const hm::render::Sprite>> BulletSpritez, RotatingBulletSpritez;
    float ReadyRotate = 0;

    void update() override;

  private:
    void show(bool shown);
    void setSprite(const std::vector<std::shared_ptr<const hm::render::Sprite>>& sprites, int rounds);
    bool warnedOutOfRange_ = false;
};

}  // namespace game
