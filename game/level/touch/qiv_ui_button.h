#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"

namespace game {

// An on-screen button of the touch controls. Pressing one un-presses its siblings, so a row of them
// (the two choice buttons) shows one choice at a time; the picture shows the button's pressed colour
// while pressed and its disabled colour otherwise.
class QivUIButton : public hm::Behaviour {
    HM_TYPE(QivUIButton)
    static void reflect(hm::TypeBuilder<QivUIButton>& t);

    bool exitNoShine = false;
    bool pressed = false;
    // The interface button whose colours and pointer it uses; the one on this object when not set.
    hm::Handle<hm::ui::Button> button;

    void press();
    void disPressed();

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

  private:
    hm::ui::Button* target();
    void paint();
    bool listening_ = false;
};

}  // namespace game
