#version 330 core
// Night vision: the image's brightness raised by _Gain in one green, with a dark rim and a flicker of
// grain.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Time;
uniform float _Gain;
out vec4 fragColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    vec4 c = texture(_MainTex, uv);
    float luminance = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    float grain = hash(floor(uv * vec2(320.0, 180.0)) + floor(_Time * 24.0)) * 0.08;
    float rim = 1.0 - smoothstep(0.35, 0.75, distance(uv, vec2(0.5)));
    float level = clamp(luminance * max(_Gain, 0.0) + grain, 0.0, 1.0) * rim;
    fragColor = vec4(level * vec3(0.35, 1.0, 0.45), c.a);
}
