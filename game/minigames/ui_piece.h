#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace game::minigame {

// The mini-games draw with the interface widgets, and their positions are those of the pieces' UIRects
// (anchored position, canvas units). A piece without a UIRect is placed by its local transform, so a
// piece may also be a sprite in the world.
glm::vec3 localPlace(const hm::GameObject& piece);
void place(hm::GameObject& piece, glm::vec3 local);
// Shows the sprite on the piece's UIImage (or its SpriteRenderer). With a pixelScale above 0 an
// interface piece is also sized to the sprite, that many canvas units per pixel.
void showSprite(hm::GameObject& piece, const std::shared_ptr<const hm::render::Sprite>& sprite,
                float pixelScale = 0);

// Whether the animator's first layer has the state (the mini-games fall back when content lacks one).
bool hasState(const hm::anim::Animator& animator, const std::string& state);

}  // namespace game::minigame
