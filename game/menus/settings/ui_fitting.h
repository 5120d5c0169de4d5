#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"

namespace game {

class LevelCharacter;

// Interface elements that fit themselves to the screen. An interface rectangle has no scale of its
// own here: "scale" is a multiple of the size it had when it started.

// Size = start size x `scale` x screen height / `yBase`; with `lastScaleIsInt` the factor is a whole
// number, at least 1.
class ScaleGoodUI : public hm::Behaviour {
    HM_TYPE(ScaleGoodUI)
    static void reflect(hm::TypeBuilder<ScaleGoodUI>& t);

    float scale = 1;
    float yBase = 720;
    bool lastScaleIsInt = false;
    void onEnable() override;
    void update() override;
    static float factorFor(float scale, float yBase, bool whole, int screenHeight);

  private:
    glm::vec2 base_{-1.0f};
};

// The rectangle covers the screen.
class FullSize : public hm::Behaviour {
    HM_TYPE(FullSize)
    static void reflect(hm::TypeBuilder<FullSize>& t);
    void update() override;
};

// Size = start size x `scale`.
class ScaleRawImage : public hm::Behaviour {
    HM_TYPE(ScaleRawImage)
    static void reflect(hm::TypeBuilder<ScaleRawImage>& t);

    float scale = 1;
    void start() override;
    void update() override;

  private:
    glm::vec2 base_{0.0f};
};

// Never wider than the screen: when it first shows and whenever the screen changes, its scale comes
// down by 0.01 steps (not below 0.1) until it fits.
class MaxWidthHeight : public hm::Behaviour {
    HM_TYPE(MaxWidthHeight)
    static void reflect(hm::TypeBuilder<MaxWidthHeight>& t);

    float scale = 1;
    void onEnable() override;
    void update() override;
    static float fittingScale(float width, float screenWidth);

  private:
    glm::vec2 base_{-1.0f};
    glm::ivec2 screen_{-1};
};

// Its canvas matches height on screens at least `aspect` wide (or within 0.01 of it), width otherwise.
class ScalerFit : public hm::Behaviour {
    HM_TYPE(ScalerFit)
    static void reflect(hm::TypeBuilder<ScalerFit>& t);

    float aspect = 16.0f / 9.0f;
    void update() override;
    static float matchFor(glm::ivec2 screen, float aspect);
};

// Sits at the screen position of a scene object, seen by the main camera.
class UIOnSceneObject : public hm::Behaviour {
    HM_TYPE(UIOnSceneObject)
    static void reflect(hm::TypeBuilder<UIOnSceneObject>& t);

    hm::Handle<hm::GameObject> target;
    void lateUpdate() override;
};

// Sets "_Trim" of its image's material.
class UIDefaultController : public hm::Behaviour {
    HM_TYPE(UIDefaultController)
    static void reflect(hm::TypeBuilder<UIDefaultController>& t);

    float Trim = 0.01f;
    std::shared_ptr<hm::render::Material> material;
    void start() override;
};

// Sets "_xDivideY" of its renderer's material to its x scale over its y scale.
class SetWellChess : public hm::Behaviour {
    HM_TYPE(SetWellChess)
    static void reflect(hm::TypeBuilder<SetWellChess>& t);
    void update() override;
};

// Renders a camera into a new `width` x `height` texture shown on its raw image.
class SetViewer : public hm::Behaviour {
    HM_TYPE(SetViewer)
    static void reflect(hm::TypeBuilder<SetViewer>& t);

    hm::Handle<hm::render::Camera> viewCamera;
    int width = 320;
    int height = 180;
    void start() override;
};

// A circle image fills as the player's roll cooldown runs out.
class RollUI : public hm::Behaviour {
    HM_TYPE(RollUI)
    static void reflect(hm::TypeBuilder<RollUI>& t);

    hm::Handle<hm::GameObject> player;
    void update() override;
};

}  // namespace game
