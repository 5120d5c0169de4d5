#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics.h"

namespace game {

enum class UGUIEffect { AlphaDown = 0, AlphaUp = 1, AlphaShine = 2, OpenClose = 3, Sine = 4, GraphSet = 5 };

// Alpha effects for interface widgets and sprites, on the interface clock.
class EasyUGUIAnimation : public hm::Behaviour {
    HM_TYPE(EasyUGUIAnimation)
    static void reflect(hm::TypeBuilder<EasyUGUIAnimation>& t);

    UGUIEffect aEffect = UGUIEffect::AlphaDown;
    float Speed = 1;
    float Direction = 1;
    float Duration = 0;
    // Keys (time, alpha) over 0..1, joined by straight lines; for GraphSet.
    std::vector<glm::vec2> aAnimationCurve;
    hm::Handle<hm::ui::CanvasGroup> aCanvasGroup;
    hm::Handle<hm::ui::Graphic> aGraphic;
    hm::Handle<hm::render::SpriteRenderer> aSpriteRenderer;

    void update() override;
    // The next alpha from this one; effects with their own state advance once per call.
    float UpdateAlpha(float alpha, float delta);
    float curveAt(float time) const;
};

}  // namespace game
