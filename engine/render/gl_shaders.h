#pragma once
#include <string>

namespace hm::render::shaders {

// Sprite fragment shaders receive vUv, vColor and vWorld; effect fragment shaders receive uv. Both
// sample _MainTex.
extern const char* const kSpriteVertex;
extern const char* const kEffectVertex;
extern const char* const kMagentaFragment;

// The built-in fragment source for a name, or empty.
std::string builtinFragment(const std::string& name);
bool isEffectShader(const std::string& name);

}  // namespace hm::render::shaders
