#version 330 core
// Darkness except in circles of sight around up to 10 places of the view.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _PosCount;
uniform float _EdgeBlurLength;
uniform vec4 _Pos[10];
uniform float _R[10];
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, uv);
    float aspect = _MainTex_TexelSize.z / max(_MainTex_TexelSize.w, 1.0);
    int count = clamp(int(_PosCount), 0, 10);
    float seen = 0.0;
    for (int i = 0; i < count; ++i) {
        if (_R[i] <= 0.0) continue;
        float d = length((uv - _Pos[i].xy) * vec2(aspect, 1.0));
        seen = max(seen, 1.0 - smoothstep(_R[i], _R[i] + max(_EdgeBlurLength, 1e-4), d));
    }
    fragColor = vec4(c.rgb * seen, c.a);
}
