#pragma once
#include <string>

namespace hm::render::shaders {

// Sprite fragment shaders receive vUv, vColor and vWorld; effect fragment shaders receive uv. Both
// sample _MainTex.
extern const char* const kSpriteVertex;
extern const char* const kEffectVertex;
extern const char* const kMagentaFragment;

// The built-in fragment source for a name, or empty. "sprite/unlit" and "sprite/lit" take the flash
// values _AddColor (mixed in by _AddColorMulti, 0..1) and _Alpha (times the picture's alpha); the lit one
// lights the picture by the ambient colour and up to 8 lights. "sprite/mask" marks a mask's opaque
// pixels (alpha above the vertex colour's alpha) and draws nothing.
std::string builtinFragment(const std::string& name);
// A shader file's source for one of its passes: `#define PASS n` after its version line.
std::string withPass(const std::string& source, int pass);
bool isEffectShader(const std::string& name);

}  // namespace hm::render::shaders
