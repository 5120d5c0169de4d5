#include "game/menus/slots/menu_escape_back.h"

#include "engine/core/game_object.h"
#include "game/menus/common/ui_input.h"

namespace game {

HM_REGISTER(MenuEscapeBack, "MenuEscapeBack")

void MenuEscapeBack::reflect(hm::TypeBuilder<MenuEscapeBack>& t) {
    t.field("show", &MenuEscapeBack::show);
}

void MenuEscapeBack::update() {
    if (!UIInput::GetEscapeKeyDown()) return;
    if (show) show->setActive(true);
    gameObject().setActive(false);
}

}  // namespace game
