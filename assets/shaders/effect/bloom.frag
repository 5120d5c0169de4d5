#version 330 core
// Pass 0 keeps the bright parts, passes 1 and 2 blur them across and down (on a small image), pass 3
// adds the glow (_Bloom) to the image.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _Bloom;
uniform float _LuminanceThreshold;
uniform float _BlurSize;
out vec4 fragColor;
const float weight[3] = float[3](0.4026, 0.2442, 0.0545);
vec4 blur(vec2 step) {
    vec4 sum = texture(_MainTex, uv) * weight[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(_MainTex, uv + step * float(i)) * weight[i];
        sum += texture(_MainTex, uv - step * float(i)) * weight[i];
    }
    return sum;
}
void main() {
#if PASS == 0
    vec4 c = texture(_MainTex, uv);
    float luminance = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    fragColor = c * clamp(luminance - _LuminanceThreshold, 0.0, 1.0);
#elif PASS == 1
    fragColor = blur(vec2(_MainTex_TexelSize.x * _BlurSize, 0.0));
#elif PASS == 2
    fragColor = blur(vec2(0.0, _MainTex_TexelSize.y * _BlurSize));
#else
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(c.rgb + texture(_Bloom, uv).rgb, c.a);
#endif
}
