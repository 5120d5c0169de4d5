#version 330 core
// The red plate pulled one way and the blue the other, inside a rectangle of the image.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _r;
uniform float _g;
uniform float _b;
uniform vec4 _offsetColor;
uniform float _MinX;
uniform float _MinY;
uniform float _MaxX;
uniform float _MaxY;
uniform float _lerp;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    bool inside = uv.x >= _MinX && uv.x <= _MaxX && uv.y >= _MinY && uv.y <= _MaxY;
    if (!inside) {
        fragColor = c;
        return;
    }
    vec2 offset = _offsetColor.xy;
    vec3 split = vec3(texture(_MainTex, uv + offset).r * _r, c.g * _g, texture(_MainTex, uv - offset).b * _b);
    fragColor = vec4(mix(c.rgb, split, clamp(_lerp, 0.0, 1.0)), c.a);
}
