/*
 * Connects the fields of the colour effects to the type registry and to their shaders. Each class
 * does this in two places: reflect registers the fields on top of those of QivPostEffect, and
 * values hands their current contents to the visitor it is given, paired with shader names.
 * Nothing is cached but the names, so a changed field goes out with the next call of values. A new
 * field needs an entry in both methods, and a matching value in the shader.
 */
#include "game/camera/effects/color_effects.h"

namespace game {

HM_REGISTER(BSCPostEffect, "BSCPostEffect")
HM_REGISTER(BinarizationPostEffect, "BinarizationPostEffect")
HM_REGISTER(RGBMulPostEffect, "RGBMulPostEffect")
HM_REGISTER(ColorOffsetPostEffect, "ColorOffsetPostEffect")
HM_REGISTER(GrayCircle, "GrayCircle")
HM_REGISTER(EdgeDetectionPostEffect, "EdgeDetectionPostEffect")

// Value names are kept for the program's life, so writing them every frame allocates nothing.

void BSCPostEffect::reflect(hm::TypeBuilder<BSCPostEffect>& t) {
    // Brings in the base class's fields; the calls below add only this class's own.
    t.inherit<QivPostEffect>();
    t.field("Brightness", &BSCPostEffect::Brightness)
        .field("Saturation", &BSCPostEffect::Saturation)
        .field("Contrast", &BSCPostEffect::Contrast);
}
void BSCPostEffect::values(Values& v) {
    // A static local is built on the first call and then reused, so later calls construct no
    // strings.
    static const std::string brightness = "_Brightness";
    static const std::string saturation = "_Saturation";
    static const std::string contrast = "_Contrast";
    // The comma operator runs the three calls from left to right, as separate statements would.
    v(brightness, Brightness), v(saturation, Saturation), v(contrast, Contrast);
}

void BinarizationPostEffect::reflect(hm::TypeBuilder<BinarizationPostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("Threshold", &BinarizationPostEffect::Threshold)
        .field("BigColor", &BinarizationPostEffect::BigColor)
        .field("SmallColor", &BinarizationPostEffect::SmallColor);
}
void BinarizationPostEffect::values(Values& v) {
    static const std::string threshold = "_Threshold";
    static const std::string big = "_BigColor";
    static const std::string small = "_SmallColor";
    // One visitor takes both kinds of value here, a float for the threshold and four-part vectors
    // for the colours.
    v(threshold, Threshold), v(big, BigColor), v(small, SmallColor);
}

void RGBMulPostEffect::reflect(hm::TypeBuilder<RGBMulPostEffect>& t) {
    t.inherit<QivPostEffect>();
    t.field("r", &RGBMulPostEffect::r).field("g", &RGBMulPostEffect::g).field("b", &RGBMulPostEffect::b);
}
void RGBMulPostEffect::values(Values& v) {
    // The locals are not called r, g and b because those names would hide the fields passed below.
    static const std::string rn = "_r";
    static const std::string gn = "_g";
    static const std::string bn = "_b";
    v(rn, r), v(gn, g), v(bn, b);
}

void ColorOffsetPostEffect::reflect(hm::TypeBuilder<ColorOffsetPostEffect>& t) {
    t.inherit<QivPostEffect>();
    // The rectangle is registered as four separate numbers, so each side can be set by name
    // without touching the others.
    t.field("r", &ColorOffsetPostEffect::r)
        .field("g", &ColorOffsetPostEffect::g)
        .field("b", &ColorOffsetPostEffect::b)
        .field("offsetColor", &ColorOffsetPostEffect::offsetColor)
        .field("MinX", &ColorOffsetPostEffect::MinX)
        .field("MinY", &ColorOffsetPostEffect::MinY)
        .field("MaxX", &ColorOffsetPostEffect::MaxX)
        .field("MaxY", &ColorOffsetPostEffect::MaxY)
        .field("lerp", &ColorOffsetPostEffect::lerp);
}
void ColorOffsetPostEffect::values(Values& v) {
    static const std::string rn = "_r";
    static const std::string gn = "_g";
    static const std::string bn = "_b";
    static const std::string offset = "_offsetColor";
    static const std::string minX = "_MinX";
    static const std::string minY = "_MinY";
    static const std::string maxX = "_MaxX";
    static const std::string maxY = "_MaxY";
    // Named apart from the field `lerp`, which a local of that name would hide.
    static const std::string lerpName = "_lerp";
    v(rn, r), v(gn, g), v(bn, b), v(offset, offsetColor);
    // Limits and blend go out just as they are set; no clamping or ordering happens on the way.
    v(minX, MinX), v(minY, MinY), v(maxX, MaxX), v(maxY, MaxY), v(lerpName, lerp);
}

void GrayCircle::reflect(hm::TypeBuilder<GrayCircle>& t) {
    t.inherit<QivPostEffect>();
    t.field("Pos", &GrayCircle::Pos)
        .field("Radius", &GrayCircle::Radius)
        .field("Gray", &GrayCircle::Gray)
        .field("EdgeBlurLength", &GrayCircle::EdgeBlurLength);
}
void GrayCircle::values(Values& v) {
    static const std::string pos = "_Pos";
    static const std::string radius = "_Radius";
    static const std::string gray = "_Gray";
    static const std::string edge = "_EdgeBlurLength";
    // Pos travels as one two-part value, while the other three are plain floats.
    v(pos, Pos), v(radius, Radius), v(gray, Gray), v(edge, EdgeBlurLength);
}

void EdgeDetectionPostEffect::reflect(hm::TypeBuilder<EdgeDetectionPostEffect>& t) {
    t.inherit<QivPostEffect>();
    // These are the registered names, without the underscore that the shader names in values
    // carry; renaming a field means checking both lists.
    t.field("EdgeOnly", &EdgeDetectionPostEffect::EdgeOnly)
        .field("EdgeColor", &EdgeDetectionPostEffect::EdgeColor)
        .field("BackgroundColor", &EdgeDetectionPostEffect::BackgroundColor);
}
void EdgeDetectionPostEffect::values(Values& v) {
    static const std::string only = "_EdgeOnly";
    static const std::string edge = "_EdgeColor";
    static const std::string background = "_BackgroundColor";
    // EdgeOnly is sent as a float, not a switch, so fractions between 0 and 1 reach the shader as
    // well.
    v(only, EdgeOnly), v(edge, EdgeColor), v(background, BackgroundColor);
}

}  // namespace game
