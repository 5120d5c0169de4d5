#version 330 core
// Bands of the image torn sideways, a few times a second, with their colour plates parted.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Pow;
uniform float _YSplit;
uniform float _Level;
out vec4 fragColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    float beat = floor(_Time * 12.0);
    float band = floor(uv.y * 12.0 * max(_YSplit, 0.01));
    float pick = hash(vec2(band, beat));
    float tear = hash(vec2(beat, band + 7.0)) * 2.0 - 1.0;
    tear = sign(tear) * pow(abs(tear), max(_Pow, 0.01));
    float shift = step(0.75, pick) * tear * 0.06 * _Level;
    vec4 c = texture(_MainTex, vec2(uv.x + shift, uv.y));
    float r = texture(_MainTex, vec2(uv.x + shift * 1.6, uv.y)).r;
    float b = texture(_MainTex, vec2(uv.x + shift * 0.4, uv.y)).b;
    fragColor = vec4(r, c.g, b, c.a);
}
