#version 330 core
// Two colours: brighter than the threshold, or not.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _Threshold;
uniform vec4 _BigColor;
uniform vec4 _SmallColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    float luminance = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    fragColor = luminance > _Threshold ? _BigColor : _SmallColor;
}
