/*
 * Holds the GLSL sources for sprite and effect drawing, and looks them up by name. Sprite fragment
 * shaders pair with a vertex stage that passes on uv, colour and untransformed position, while
 * effect shaders pair with one that builds its own triangle. builtinFragment answers with an empty
 * string for a name it does not know, so a caller can go on to a shader file, and withPass
 * prepares a source for one pass of a multi-pass shader.
 */
#include "engine/render/gl_shaders.h"

namespace hm::render::shaders {

// vWorld is the position before uViewProjection, so the lit shader measures its distances in the
// same space as the light positions.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so positions
// (-1,-1), (3,-1) and (-1,3). That one triangle covers the whole viewport, and uv runs 0 to 1
// across the visible part.
const char* const kEffectVertex = R"(#version 330 core
out vec2 uv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Reads no inputs or uniforms, so it links with either vertex shader above.
const char* const kMagentaFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

namespace {

// _AddColor replaces the tinted colour instead of being summed with it: at _AddColorMulti 0.25 the
// result is three quarters picture and one quarter _AddColor. Its alpha is ignored.
const char* const kUnlit = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AddColor;
uniform float _AddColorMulti;
uniform float _Alpha;
out vec4 fragColor;
void main() {
    vec4 base = texture(_MainTex, vUv) * vColor * _Color;
    fragColor = vec4(mix(base.rgb, _AddColor.rgb, clamp(_AddColorMulti, 0.0, 1.0)), base.a * _Alpha);
}
)";

// vColor.a is the cutoff here, not a tint. The comparison is inclusive, so with a cutoff of 0.5 a
// texel of exactly 0.5 is discarded.
const char* const kMask = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    if (texture(_MainTex, vUv).a <= vColor.a) discard;
    fragColor = vec4(1.0);
}
)";

// Distances are measured in the sprite plane (x, y) so a light's z only matters for direction.
const char* const kLit = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform float uLightSpotCos[8];
uniform vec4 _AddColor;
uniform float _AddColorMulti;
uniform float _Alpha;
out vec4 fragColor;
void main() {
    vec4 base = texture(_MainTex, vUv) * vColor * _Color;
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        if (uLightType[i] == 2) { light += uLightColor[i]; continue; }
        vec2 d = vWorld.xy - uLightPosition[i].xy;
        float falloff = clamp(1.0 - length(d) / uLightRange[i], 0.0, 1.0);
        falloff *= falloff;
        if (uLightType[i] == 1) {
            vec2 axis = uLightDirection[i].xy;
            float c = (length(d) > 1e-4 && length(axis) > 1e-4) ? dot(normalize(d), normalize(axis)) : 1.0;
            falloff *= smoothstep(uLightSpotCos[i], mix(uLightSpotCos[i], 1.0, 0.25), c);
        }
        light += uLightColor[i] * falloff;
    }
    vec3 lit = mix(base.rgb * light, _AddColor.rgb, clamp(_AddColorMulti, 0.0, 1.0));
    fragColor = vec4(lit, base.a * _Alpha);
}
)";

const char* const kCopy = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }
)";

const char* const kTint = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv) * _Color; }
)";

// The weights add up to 1, so white and greys keep their brightness; pure green becomes 0.587.
const char* const kGrayscale = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Amount;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(g), clamp(_Amount, 0.0, 1.0)), c.a);
}
)";

// Distance is taken in uv, so the shape stretches with the image. At full strength nothing changes
// within 0.3 of the centre, an edge's midpoint (0.5) is about 42% _Color and a corner (0.707)
// about 97%.
const char* const kVignette = R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Strength;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    float f = smoothstep(0.3, 0.75, distance(uv, vec2(0.5))) * _Strength;
    fragColor = vec4(mix(c.rgb, _Color.rgb, clamp(f, 0.0, 1.0)), c.a);
}
)";

}  // namespace

std::string builtinFragment(const std::string& name) {
    if (name == "sprite/unlit") return kUnlit;
    if (name == "sprite/lit") return kLit;
    if (name == "sprite/mask") return kMask;
    if (name == "effect/copy") return kCopy;
    if (name == "effect/tint") return kTint;
    if (name == "effect/grayscale") return kGrayscale;
    if (name == "effect/vignette") return kVignette;
    return {};
}

// GLSL wants #version ahead of other directives, so the define goes on the second line: pass 2 of
// a versioned source starts with its version line, then "#define PASS 2".
std::string withPass(const std::string& source, int pass) {
    std::string define = "#define PASS " + std::to_string(pass) + "\n";
    if (!source.starts_with("#version")) return define + source;
    size_t end = source.find('\n');
    // A source that is only a version line without a newline needs one added, or the define would
    // join that line.
    if (end == std::string::npos) return source + "\n" + define;
    return source.substr(0, end + 1) + define + source.substr(end + 1);
}

// Tests the prefix alone, so a true answer does not mean that such a shader exists.
bool isEffectShader(const std::string& name) {
    return name.starts_with("effect/");
}

}  // namespace hm::render::shaders
