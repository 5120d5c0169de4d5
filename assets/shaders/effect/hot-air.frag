#version 330 core
// The image wavering: its coordinates pushed about by a noise texture that drifts with time.
in vec2 uv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _Time;
uniform float _DistortTimeFactor;
uniform float _DistortStrength;
uniform vec4 _offset2;
out vec4 fragColor;
void main() {
    vec2 drift = vec2(_Time * _DistortTimeFactor) + _offset2.xy;
    vec2 noise = texture(_NoiseTex, fract(uv + drift)).rg;
    vec2 at = uv + (noise * 2.0 - 1.0) * _DistortStrength;
    fragColor = texture(_MainTex, clamp(at, vec2(0.0), vec2(1.0)));
}
