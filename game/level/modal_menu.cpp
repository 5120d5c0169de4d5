/*
 * Keeps one list of the menus that reported themselves open and combines it with the level's own
 * menu states and the pause menu object. The list holds handles rather than owning the menus, and
 * both setOpen and isOpen prune dead entries from it.
 */
#include "game/level/modal_menu.h"

#include <algorithm>
#include <vector>

#include "engine/core/handle.h"
#include "game/level/game_manager.h"
#include "game/level/game_system.h"

namespace game {

namespace {
std::vector<hm::Handle<hm::GameObject>>& openMenus() {
    static std::vector<hm::Handle<hm::GameObject>> menus;
    return menus;
}

bool levelInMenu() {
    GameManager* manager = GameManager::The();
    if (!manager) return false;
    return manager->aState == GameManager::State::EscapeMenu ||
           manager->aState == GameManager::State::ItemMenu;
}

bool pauseMenuShown() {
    GameSystem* system = GameSystem::active();
    const hm::GameObject* menu = system ? system->pauseMenu.get() : nullptr;
    return menu && menu->activeInHierarchy();
}
}  // namespace

void ModalMenu::setOpen(hm::GameObject& menu, bool open) {
    auto& menus = openMenus();
    // Removing the menu's earlier entry first means that opening it twice still leaves one entry,
    // which a single close clears.
    std::erase_if(menus, [&](const hm::Handle<hm::GameObject>& h) { return !h || h.get() == &menu; });
    if (open) menus.emplace_back(&menu);
}

bool ModalMenu::isOpen() {
    auto& menus = openMenus();
    std::erase_if(menus, [](const hm::Handle<hm::GameObject>& h) { return !h; });
    // A listed menu that is switched off stays in the list and counts again if it is reactivated.
    // The pruning above is what allows h to be dereferenced unchecked.
    bool shown = std::any_of(menus.begin(), menus.end(),
                             [](const hm::Handle<hm::GameObject>& h) { return h->activeInHierarchy(); });
    return shown || levelInMenu() || pauseMenuShown();
}

void ModalMenu::clear() {
    openMenus().clear();
}

}  // namespace game
