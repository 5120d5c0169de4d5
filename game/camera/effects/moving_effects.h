#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/camera/effects/qiv_post_effect.h"

// Screen effects that move with the shaders' time (_Time). Each field is written into the shader value
// of the same name with a leading underscore.
namespace game {

// Bands of the image torn sideways: Level how much, YSplit how many bands, Pow how sharp
// ("effect/glitch").
class GlitchPostEffect : public QivPostEffect {
    HM_TYPE(GlitchPostEffect)
    static void reflect(hm::TypeBuilder<GlitchPostEffect>& t);
    GlitchPostEffect() { shader = "effect/glitch"; }

    float Pow = 1, YSplit = 1, Level = 1;

  protected:
    void values(Values& v) override;
};

// The image wavering as over hot air or through tears: a noise texture scrolled by time
// ("effect/hot-air").
class HotAirPostEffect : public QivPostEffect {
    HM_TYPE(HotAirPostEffect)
    static void reflect(hm::TypeBuilder<HotAirPostEffect>& t);
    HotAirPostEffect() { shader = "effect/hot-air"; }

    float DistortTimeFactor = 0.15f, DistortStrength = 0.01f;
    glm::vec2 offset2{0.0f};
    std::shared_ptr<const hm::render::Texture> NoiseTexture;

  protected:
    void values(Values& v) override;
    void materialMade(hm::render::Material& m) override;
};

// Grain and snow: a noise texture racing across the image at NoiseXSpeed, NoiseYSpeed; texels above
// Cutoff show in Color, inside MinX..MaxX, MinY..MaxY ("effect/noise").
class NoisePostEffect : public QivPostEffect {
    HM_TYPE(NoisePostEffect)
    static void reflect(hm::TypeBuilder<NoisePostEffect>& t);
    NoisePostEffect() { shader = "effect/noise"; }

    float NoiseXSpeed = 100, NoiseYSpeed = 100, Cutoff = 0.35f;
    glm::vec4 Color{1.0f};
    float MinX = 0, MinY = 0, MaxX = 1, MaxY = 1;
    float UVMul = 0.001f;
    std::shared_ptr<const hm::render::Texture> NoiseTex;

  protected:
    void values(Values& v) override;
    void materialMade(hm::render::Material& m) override;
};

// The image's coordinates shaken by `random` ("effect/uv-play").
class UVPlay1PostEffect : public QivPostEffect {
    HM_TYPE(UVPlay1PostEffect)
    static void reflect(hm::TypeBuilder<UVPlay1PostEffect>& t);
    UVPlay1PostEffect() { shader = "effect/uv-play"; }

    glm::vec2 random{1.0f, 1.0f};

  protected:
    void values(Values& v) override;
};

}  // namespace game
