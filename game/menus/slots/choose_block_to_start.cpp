/*
 * Switches a level between play and its slot grid as the component is enabled and disabled. It
 * reaches the level only through a shared set of hooks, testing each before calling it.
 */
#include "game/menus/slots/choose_block_to_start.h"

#include "engine/core/log.h"
#include "game/menus/slots/main_menu_continue.h"

namespace game {

HM_REGISTER(ChooseBlockToStart, "ChooseBlockToStart")

void ChooseBlockToStart::reflect(hm::TypeBuilder<ChooseBlockToStart>& t) {
    t.field("continueMenu", &ChooseBlockToStart::continueMenu);
}

// One set serves all instances. It is built on the first call, so it can be filled before any
// instance exists.
ChooseBlockToStart::Hooks& ChooseBlockToStart::hooks() {
    static Hooks h;
    return h;
}

void ChooseBlockToStart::onEnable() {
    auto& h = hooks();
    if (h.setLevelInterfaceEnabled) h.setLevelInterfaceEnabled(false);
    if (continueMenu) {
        continueMenu->show();
    } else {
        hm::log::error("<color=red>ChooseBlockToStart沒有設定存檔選單</color>");
    }
    if (h.stopPlayers) h.stopPlayers();
}

void ChooseBlockToStart::onDisable() {
    auto& h = hooks();
    // An unset levelExists counts as no level, and then nothing is restored.
    if (!h.levelExists || !h.levelExists()) return;
    if (h.setLevelInterfaceEnabled) h.setLevelInterfaceEnabled(true);
    if (h.setPlayersNormal) h.setPlayersNormal();
}

}  // namespace game
