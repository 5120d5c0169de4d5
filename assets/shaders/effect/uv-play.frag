#version 330 core
// The whole image shaken a little, 30 times a second.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Time;
uniform vec4 _xyMultiRandom;
out vec4 fragColor;
float hash(float p) {
    return fract(sin(p * 91.3458) * 47453.5453);
}
void main() {
    float beat = floor(_Time * 30.0);
    vec2 shake = (vec2(hash(beat), hash(beat + 17.0)) - 0.5) * 0.01 * _xyMultiRandom.xy;
    fragColor = texture(_MainTex, clamp(uv + shake, vec2(0.0), vec2(1.0)));
}
