#pragma once
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

// The way back from a panel: goBack() closes the panel it sits on and shows `show` again (the title's
// settings panel sends it on Escape).
class MenuEscapeBack : public hm::Behaviour {
    HM_TYPE(MenuEscapeBack)
    static void reflect(hm::TypeBuilder<MenuEscapeBack>& t);

    hm::Handle<hm::GameObject> show;

    void goBack();
};

}  // namespace game
