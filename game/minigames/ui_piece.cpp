/*
 * Lets mini-games treat interface widgets and world sprites alike, choosing by the components
 * found on the piece.
 */
#include "game/minigames/ui_piece.h"

#include "engine/anim/controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace game::minigame {

glm::vec3 localPlace(const hm::GameObject& piece) {
    glm::vec3 local = piece.transform().localPosition();
    // Depth still comes from the transform, as an anchored position has just x and y.
    if (const auto* rect = piece.getComponent<hm::ui::UIRect>()) return {rect->anchoredPosition, local.z};
    return local;
}

void place(hm::GameObject& piece, glm::vec3 local) {
    if (auto* rect = piece.getComponent<hm::ui::UIRect>()) {
        // The given z is dropped here, so the piece keeps its depth.
        rect->anchoredPosition = glm::vec2(local);
        return;
    }
    piece.transform().setLocalPosition(local);
}

void showSprite(hm::GameObject& piece, const std::shared_ptr<const hm::render::Sprite>& sprite,
                float pixelScale) {
    if (auto* image = piece.getComponent<hm::ui::UIImage>()) {
        image->sprite = sprite;
        auto* rect = piece.getComponent<hm::ui::UIRect>();
        // A null sprite or a scale of 0 leaves the size alone; a 32 by 16 sprite at scale 2
        // becomes 64 by 32.
        if (rect && sprite && pixelScale > 0)
            rect->setSize(glm::vec2(sprite->rect.z, sprite->rect.w) * pixelScale);
    } else if (auto* renderer = piece.getComponent<hm::render::SpriteRenderer>()) {
        renderer->sprite = sprite;
    }
}

bool hasState(const hm::anim::Animator& animator, const std::string& state) {
    const hm::anim::Controller* controller = animator.controller();
    // An animator without a controller or layers counts as lacking the state.
    return controller && !controller->layers.empty() && controller->layers.front().stateIndex(state) >= 0;
}

}  // namespace game::minigame
