#version 330 core
// Grey outside a circle, with a soft edge.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Pos;
uniform float _Radius;
uniform float _Gray;
uniform float _EdgeBlurLength;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
    float d = length((uv - _Pos.xy) * vec2(aspect, 1.0));
    float outside = smoothstep(_Radius, _Radius + max(_EdgeBlurLength, 1e-4), d);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(grey), clamp(outside * _Gray, 0.0, 1.0)), c.a);
}
