/*
 * Clones the sprite's material once in start() and writes the two values into that clone on each
 * update, so other users of the original stay unchanged. With no sprite renderer, material_ stays
 * null and update() does nothing.
 */
#include "game/camera/shading/qiv_diffuse_contol.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(QIVDiffuseContol, "QIVDiffuseContol")

void QIVDiffuseContol::reflect(hm::TypeBuilder<QIVDiffuseContol>& t) {
    t.field("alpha", &QIVDiffuseContol::alpha).field("color", &QIVDiffuseContol::color);
}

void QIVDiffuseContol::start() {
    auto* sprite = gameObject().getComponent<hm::render::SpriteRenderer>();
    if (!sprite) return;
    material_ = sprite->material ? std::make_shared<hm::render::Material>(*sprite->material)
                                 : std::make_shared<hm::render::Material>("sprite/lit");
    // A material put on the sprite after this is not picked up.
    sprite->material = material_;
}

void QIVDiffuseContol::update() {
    if (!material_) return;
    static const std::string kAlpha = "_Alpha", kColor = "_Color";
    material_->setFloat(kAlpha, alpha);
    material_->setColor(kColor, color);
}

}  // namespace game
