#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"

namespace hm::render {

class SpriteRenderer;

// Marks out where sprites with a mask interaction show: the opaque pixels (alpha above alphaCutoff)
// of its sprite, placed at its object's transform. Every mask a camera sees applies to every sprite of
// that camera. With `follow` set, the mask shows that renderer's sprite of the moment (and its flips)
// instead of its own, so a mask can take a new shape every frame.
class SpriteMask : public Behaviour {
    HM_TYPE(SpriteMask)

    std::shared_ptr<const Sprite> sprite;
    float alphaCutoff = 0.2f;
    Handle<SpriteRenderer> follow;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<SpriteMask>& t);
};

}  // namespace hm::render
