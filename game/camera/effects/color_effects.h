#pragma once
#include <glm/glm.hpp>

#include "game/camera/effects/qiv_post_effect.h"

// Screen effects that change the colours of the image where it stands. Each field is written into the
// shader value of the same name with a leading underscore ("_Brightness").
namespace game {

// Brightness, saturation and contrast (shader "effect/bsc").
class BSCPostEffect : public QivPostEffect {
    HM_TYPE(BSCPostEffect)
    static void reflect(hm::TypeBuilder<BSCPostEffect>& t);
    BSCPostEffect() { shader = "effect/bsc"; }

    float Brightness = 1, Saturation = 1, Contrast = 1;

  protected:
    void values(Values& v) override;
};

// Two colours: pixels brighter than the threshold take BigColor, the rest SmallColor
// ("effect/binarization").
class BinarizationPostEffect : public QivPostEffect {
    HM_TYPE(BinarizationPostEffect)
    static void reflect(hm::TypeBuilder<BinarizationPostEffect>& t);
    BinarizationPostEffect() { shader = "effect/binarization"; }

    float Threshold = 0.5f;
    glm::vec4 BigColor{1.0f}, SmallColor{0.0f, 0.0f, 0.0f, 1.0f};

  protected:
    void values(Values& v) override;
};

// Each channel times its factor ("effect/rgb-mul").
class RGBMulPostEffect : public QivPostEffect {
    HM_TYPE(RGBMulPostEffect)
    static void reflect(hm::TypeBuilder<RGBMulPostEffect>& t);
    RGBMulPostEffect() { shader = "effect/rgb-mul"; }

    float r = 1, g = 1, b = 1;

  protected:
    void values(Values& v) override;
};

// The red plate pulled one way and the blue plate the other by offsetColor (in image fractions), each
// plate weighted by r, g, b, inside the rectangle MinX..MaxX, MinY..MaxY; lerp blends it over the image
// ("effect/color-offset").
class ColorOffsetPostEffect : public QivPostEffect {
    HM_TYPE(ColorOffsetPostEffect)
    static void reflect(hm::TypeBuilder<ColorOffsetPostEffect>& t);
    ColorOffsetPostEffect() { shader = "effect/color-offset"; }

    float r = 1, g = 1, b = 1;
    glm::vec2 offsetColor{0.004f, 0.0f};
    float MinX = 0, MinY = 0, MaxX = 1, MaxY = 1;
    float lerp = 1;

  protected:
    void values(Values& v) override;
};

// Grey outside a circle at Pos (image fractions) of Radius, with a soft edge of EdgeBlurLength; Gray is
// how grey ("effect/gray-circle").
class GrayCircle : public QivPostEffect {
    HM_TYPE(GrayCircle)
    static void reflect(hm::TypeBuilder<GrayCircle>& t);
    GrayCircle() { shader = "effect/gray-circle"; }

    glm::vec2 Pos{0.5f, 0.5f};
    float Radius = 0.2f, Gray = 1, EdgeBlurLength = 0.1f;

  protected:
    void values(Values& v) override;
};

// Outlines in EdgeColor; EdgeOnly 1 draws them over BackgroundColor, 0 over the image
// ("effect/edge-detection").
class EdgeDetectionPostEffect : public QivPostEffect {
    HM_TYPE(EdgeDetectionPostEffect)
    static void reflect(hm::TypeBuilder<EdgeDetectionPostEffect>& t);
    EdgeDetectionPostEffect() { shader = "effect/edge-detection"; }

    float EdgeOnly = 0;
    glm::vec4 EdgeColor{0.0f, 0.0f, 0.0f, 1.0f}, BackgroundColor{1.0f};

  protected:
    void values(Values& v) override;
};

}  // namespace game
