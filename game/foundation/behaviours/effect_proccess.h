#pragma once
#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace game {

// Colour helpers; colours are RGBA in 0..1.
namespace EffectProccess {

glm::vec4 AlphaSet(glm::vec4 c, float v);
glm::vec4 AlphaUp(glm::vec4 c, float up);

}  // namespace EffectProccess

namespace ColorControl {
// From moved toward To as a point in RGBA space, reaching To when closer than ChangeSpeed.
glm::vec4 MoveTowards(glm::vec4 From, glm::vec4 To, float ChangeSpeed);
}  // namespace ColorControl

namespace TextureCreate {
// A left-to-right gradient whose last column stops one step short of b.
hm::render::Image GetGradually(glm::vec4 a, glm::vec4 b, glm::ivec2 Size);
}  // namespace TextureCreate

}  // namespace game
