#version 330 core
// Each channel times its factor.
in vec2 uv;
uniform sampler2D _MainTex;
uniform float _r;
uniform float _g;
uniform float _b;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    fragColor = vec4(c.rgb * vec3(_r, _g, _b), c.a);
}
