#version 330 core
// Grain: a noise texture at one texel per pixel, jumping to a new place 24 times a second; texels above
// the cutoff lighten the image towards the colour, inside a rectangle of it.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform float _NoiseXSpeed;
uniform float _NoiseYSpeed;
uniform float _Cutoff;
uniform vec4 _Color;
uniform float _MinX;
uniform float _MinY;
uniform float _MaxX;
uniform float _MaxY;
uniform float _UVMul;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    if (uv.x < _MinX || uv.x > _MaxX || uv.y < _MinY || uv.y > _MaxY) {
        fragColor = c;
        return;
    }
    vec2 grains = _MainTex_TexelSize.zw / vec2(textureSize(_NoiseTex, 0));
    vec2 jump = fract(vec2(_NoiseXSpeed, _NoiseYSpeed) * _UVMul * floor(_Time * 24.0) * 7.31);
    float n = texture(_NoiseTex, fract(uv * grains + jump)).r;
    float k = clamp((n - _Cutoff) / max(1.0 - _Cutoff, 1e-4), 0.0, 1.0) * _Color.a;
    fragColor = vec4(mix(c.rgb, _Color.rgb, k), c.a);
}
