#version 330 core
// Brightness, saturation and contrast.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    vec3 color = c.rgb * _Brightness;
    float luminance = dot(color, vec3(0.2125, 0.7154, 0.0721));
    color = mix(vec3(luminance), color, _Saturation);
    color = mix(vec3(0.5), color, _Contrast);
    fragColor = vec4(color, c.a);
}
