#pragma once
#include <glm/glm.hpp>

#include "engine/core/type_registry.h"

namespace game {

// Stretches one axis with the screen's aspect so the object keeps its look on any screen. The
// authored scale is taken once, on the first enable, so re-enabling does not compound the stretch.
class ScaleWithScrean : public hm::Behaviour {
    HM_TYPE(ScaleWithScrean)
    static void reflect(hm::TypeBuilder<ScaleWithScrean>& t);

    enum class ScaleBy { Width = 0, Height = 1 };

    ScaleBy aScaleBy = ScaleBy::Width;
    glm::vec3 OriginScale{0};

    void onEnable() override;
    void update() override;

  private:
    bool recorded_ = false;
};

// Copies another object's local scale.
class SetScaleByOther : public hm::Behaviour {
    HM_TYPE(SetScaleByOther)
    static void reflect(hm::TypeBuilder<SetScaleByOther>& t);

    hm::Handle<hm::GameObject> other;

    void onEnable() override { copy(); }
    void update() override { copy(); }

  private:
    void copy();
};

// A marker box for the scene editor; the game itself draws nothing for it.
class qivGizmo : public hm::Behaviour {
    HM_TYPE(qivGizmo)
    static void reflect(hm::TypeBuilder<qivGizmo>& t);

    glm::vec3 size{0.2f, 0.2f, 0.2f};
};

}  // namespace game
