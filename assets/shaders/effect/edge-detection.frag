#version 330 core
// Outlines where the brightness changes (Sobel), over the image or over a plain background.
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _EdgeOnly;
uniform vec4 _EdgeColor;
uniform vec4 _BackgroundColor;
out vec4 fragColor;
float luminance(vec2 at) {
    return dot(texture(_MainTex, at).rgb, vec3(0.2125, 0.7154, 0.0721));
}
void main() {
    vec2 t = _MainTex_TexelSize.xy;
    float gx = 0.0, gy = 0.0;
    const float kx[9] = float[9](-1.0, 0.0, 1.0, -2.0, 0.0, 2.0, -1.0, 0.0, 1.0);
    const float ky[9] = float[9](-1.0, -2.0, -1.0, 0.0, 0.0, 0.0, 1.0, 2.0, 1.0);
    for (int i = 0; i < 9; ++i) {
        float l = luminance(uv + vec2(float(i % 3 - 1), float(i / 3 - 1)) * t);
        gx += l * kx[i];
        gy += l * ky[i];
    }
    float edge = 1.0 - clamp(abs(gx) + abs(gy), 0.0, 1.0);
    vec4 c = texture(_MainTex, uv);
    vec4 withEdge = mix(_EdgeColor, c, edge);
    vec4 onlyEdge = mix(_EdgeColor, _BackgroundColor, edge);
    fragColor = mix(withEdge, onlyEdge, clamp(_EdgeOnly, 0.0, 1.0));
}
