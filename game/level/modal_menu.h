#pragma once
#include "engine/core/game_object.h"

namespace game {

// The one answer to "is a modal menu open over play?" (the pause or escape menu, a settings screen, the
// item menu). Readers of gameplay input (the mini-games, and whatever else must not act behind a menu)
// ask isOpen() and ignore the player's devices while it answers true.
//
// A menu says it is open with setOpen(menu, true) and closed with setOpen(menu, false); it also counts
// as closed once its object is switched off or destroyed, so a menu torn down by a scene change never
// leaves play locked. The level's own menu states (EscapeMenu, ItemMenu) and the game system's
// pauseMenu object count as open menus too.
struct ModalMenu {
    ModalMenu() = delete;

    static void setOpen(hm::GameObject& menu, bool open);
    static bool isOpen();
    // Forgets every menu that said it was open (tests, and a world torn down).
    static void clear();
};

}  // namespace game
