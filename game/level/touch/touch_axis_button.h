#pragma once
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace game {

// One half of the on-screen move pad: while held it reports `axisValue` (-1 left, 1 right). With
// colour feedback on, its picture shows `heldColor` while held; the game system turns the feedback on
// once the player has moved for the first time, so the pad does not flash during the opening hint.
class TouchAxisButton : public hm::Behaviour {
    HM_TYPE(TouchAxisButton)
    static void reflect(hm::TypeBuilder<TouchAxisButton>& t);

    float axisValue = 1;
    bool useColorFeedback = true;
    glm::vec4 heldColor{0.7f, 0.7f, 0.7f, 1.0f};
    glm::vec4 idleColor{1.0f};
    // The selectable that takes the pointer; the one on this object when not set.
    hm::Handle<hm::ui::Selectable> pad;

    bool held() const { return held_; }
    float value() const { return held_ ? axisValue : 0.0f; }

    void start() override;
    void onDisable() override;
    void update() override;

  private:
    hm::ui::Selectable* target();
    bool held_ = false;
    bool listening_ = false;
};

}  // namespace game
