/*
 * Feeds the animated effects by two routes. Plain numbers, vectors and colours go through values,
 * which reads the fields afresh on each call, while noise textures are put on the material in
 * materialMade. The effects without a texture use only the first route. No time value is sent from
 * here, and no field is changed.
 */
#include "game/camera/effects/moving_effects.h"

namespace game {

HM_REGISTER(GlitchPostEffect, "GlitchPostEffect")
HM_REGISTER(HotAirPostEffect, "HotAirPostEffect")
HM_REGISTER(NoisePostEffect, "NoisePostEffect")
HM_REGISTER(UVPlay1PostEffect, "UVPlay1PostEffect")

// Value names are kept for the program's life, so writing them every frame allocates nothing.

namespace {
// Shared at namespace level because two effects bind their noise under this one shader name.
const std::string kNoiseTex = "_NoiseTex";
}

void GlitchPostEffect::reflect(hm::TypeBuilder<GlitchPostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("Pow", &GlitchPostEffect::Pow).field("YSplit", &GlitchPostEffect::YSplit).field("Level", &GlitchPostEffect::Level);
}
void GlitchPostEffect::values(Values& v) {
    static const std::string pow = "_Pow", split = "_YSplit", level = "_Level";
    v(pow, Pow), v(split, YSplit), v(level, Level);
}

void HotAirPostEffect::reflect(hm::TypeBuilder<HotAirPostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("DistortTimeFactor", &HotAirPostEffect::DistortTimeFactor)
        .field("DistortStrength", &HotAirPostEffect::DistortStrength)
        .field("offset2", &HotAirPostEffect::offset2)
        .field("NoiseTexture", &HotAirPostEffect::NoiseTexture);
}
void HotAirPostEffect::values(Values& v) {
    // NoiseTexture has no entry here; materialMade hands it over instead.
    static const std::string factor = "_DistortTimeFactor", strength = "_DistortStrength", offset = "_offset2";
    v(factor, DistortTimeFactor), v(strength, DistortStrength), v(offset, offset2);
}
void HotAirPostEffect::materialMade(hm::render::Material& m) {
    // The field is NoiseTexture but the shader value is "_NoiseTex", so the rule of underscore
    // plus field name does not hold for this one.
    m.setTexture(kNoiseTex, NoiseTexture);
}

void NoisePostEffect::reflect(hm::TypeBuilder<NoisePostEffect>& t) {
    t.inherit<QivPostEffect>();
    // NoiseTex is registered along with the numbers, though it reaches the shader by the other
    // route.
    t.field("NoiseXSpeed", &NoisePostEffect::NoiseXSpeed)
        .field("NoiseYSpeed", &NoisePostEffect::NoiseYSpeed)
        .field("Cutoff", &NoisePostEffect::Cutoff)
        .field("Color", &NoisePostEffect::Color)
        .field("MinX", &NoisePostEffect::MinX)
        .field("MinY", &NoisePostEffect::MinY)
        .field("MaxX", &NoisePostEffect::MaxX)
        .field("MaxY", &NoisePostEffect::MaxY)
        .field("UVMul", &NoisePostEffect::UVMul)
        .field("NoiseTex", &NoisePostEffect::NoiseTex);
}
void NoisePostEffect::values(Values& v) {
    static const std::string xSpeed = "_NoiseXSpeed", ySpeed = "_NoiseYSpeed", cutoff = "_Cutoff",
                             color = "_Color", minX = "_MinX", minY = "_MinY", maxX = "_MaxX", maxY = "_MaxY",
                             uvMul = "_UVMul";
    v(xSpeed, NoiseXSpeed), v(ySpeed, NoiseYSpeed), v(cutoff, Cutoff), v(color, Color);
    v(minX, MinX), v(minY, MinY), v(maxX, MaxX), v(maxY, MaxY), v(uvMul, UVMul);
}
void NoisePostEffect::materialMade(hm::render::Material& m) {
    // The material is passed in by the caller, so this works on that object rather than looking
    // one up.
    m.setTexture(kNoiseTex, NoiseTex);
}

void UVPlay1PostEffect::reflect(hm::TypeBuilder<UVPlay1PostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("random", &UVPlay1PostEffect::random);
}
void UVPlay1PostEffect::values(Values& v) {
    // This shader name is not derived from the field name either: `random` goes out as
    // "_xyMultiRandom", with both components in one value. Whatever should make the shaking vary
    // has to set the field from outside.
    static const std::string multi = "_xyMultiRandom";
    v(multi, random);
}

}  // namespace game
