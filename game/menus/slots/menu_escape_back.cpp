/*
 * Returns from a panel by showing the target first, if one is set, and then switching off the
 * component's own object.
 */
#include "game/menus/slots/menu_escape_back.h"

#include "engine/core/game_object.h"

namespace game {

HM_REGISTER(MenuEscapeBack, "MenuEscapeBack")

void MenuEscapeBack::reflect(hm::TypeBuilder<MenuEscapeBack>& t) {
    t.field("show", &MenuEscapeBack::show);
    t.method("goBack", &MenuEscapeBack::goBack);
}

void MenuEscapeBack::goBack() {
    if (show) show->setActive(true);
    gameObject().setActive(false);
}

}  // namespace game
