#version 330 core
// A Gaussian blur of five taps: pass 0 across, pass 1 down.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
out vec4 fragColor;
const float weight[3] = float[3](0.4026, 0.2442, 0.0545);
void main() {
#if PASS == 0
    vec2 step = vec2(_MainTex_TexelSize.x * _BlurSize, 0.0);
#else
    vec2 step = vec2(0.0, _MainTex_TexelSize.y * _BlurSize);
#endif
    vec4 sum = texture(_MainTex, uv) * weight[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(_MainTex, uv + step * float(i)) * weight[i];
        sum += texture(_MainTex, uv - step * float(i)) * weight[i];
    }
    fragColor = sum;
}
