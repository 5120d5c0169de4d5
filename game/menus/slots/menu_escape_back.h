#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// Escape closes the panel it sits on and shows `show` again: the way back from a panel that has no
// keys of its own yet (the title's options page until the settings screen exists).
class MenuEscapeBack : public hm::Behaviour {
    HM_TYPE(MenuEscapeBack)
    static void reflect(hm::TypeBuilder<MenuEscapeBack>& t);

    hm::Handle<hm::GameObject> show;

    void update() override;
};

}  // namespace game
