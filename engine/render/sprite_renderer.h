#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace hm::render {

// Where a sprite shows against the sprite masks its camera sees.
enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Draws a sprite at its object's transform. Sorted by sorting layer, then order in layer, then distance
// from the camera (farther first).
class SpriteRenderer : public Behaviour {
    HM_TYPE(SpriteRenderer)

    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int orderInLayer = 0;
    // None draws with the unlit sprite shader.
    std::shared_ptr<Material> material;
    MaskInteraction maskInteraction = MaskInteraction::None;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace hm::render
