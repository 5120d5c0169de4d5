#pragma once
#include "game/camera/effects/qiv_post_effect.h"

// Screen effects of several passes through temporary images of 1/downSample the size, sampled
// bilinearly. Each of the `iterations` blurs wider: "_BlurSize" = 1 + i x blurSpread. Iterations are
// kept to 0..8 and downSample to 1..8.
namespace game {

// Glow around bright parts: pass 0 keeps what is brighter than luminanceThreshold into a small image,
// passes 1 and 2 blur it there and back, and pass 3 adds the result ("_Bloom") to the image
// ("effect/bloom").
class QivBloom : public QivPostEffect {
    HM_TYPE(QivBloom)
    static void reflect(hm::TypeBuilder<QivBloom>& t);
    QivBloom() { shader = "effect/bloom"; }

    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;
    float luminanceThreshold = 0.6f;

  protected:
    void values(Values& v) override;
    const hm::render::EffectProgram* draw(const hm::render::Camera& camera, glm::ivec2 size) override;

  private:
    int builtIterations_ = -1, builtDownSample_ = -1;
    const hm::render::Material* builtMaterial_ = nullptr;
};

// A Gaussian blur of the whole image: copied into a small image, blurred there with passes 0 and 1
// (one way, then the other) and copied back ("effect/gaussian").
class GaussianPostEffect : public QivPostEffect {
    HM_TYPE(GaussianPostEffect)
    static void reflect(hm::TypeBuilder<GaussianPostEffect>& t);
    GaussianPostEffect() { shader = "effect/gaussian"; }

    int iterations = 3;
    float blurSpread = 0.6f;
    int downSample = 2;

  protected:
    const hm::render::EffectProgram* draw(const hm::render::Camera& camera, glm::ivec2 size) override;

  private:
    int builtIterations_ = -1, builtDownSample_ = -1;
    const hm::render::Material* builtMaterial_ = nullptr;
};

// The same blur under its other name in scenes.
class GaussianBlur : public GaussianPostEffect {
    HM_TYPE(GaussianBlur)
    static void reflect(hm::TypeBuilder<GaussianBlur>& t);
};

}  // namespace game
