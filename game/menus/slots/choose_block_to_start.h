#pragma once
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"

namespace game {

class MainMenu_Continue;

// Opens the slot grid inside a level: while it is enabled the level's interface and its players wait.
class ChooseBlockToStart : public hm::Behaviour {
    HM_TYPE(ChooseBlockToStart)
    static void reflect(hm::TypeBuilder<ChooseBlockToStart>& t);

    // What the level provides; each is empty until the level manager, its interface handler and the
    // players fill it, and an empty one does nothing.
    struct Hooks {
        std::function<bool()> levelExists;
        std::function<void(bool)> setLevelInterfaceEnabled;
        std::function<void()> stopPlayers;
        std::function<void()> setPlayersNormal;
    };
    static Hooks& hooks();

    hm::Handle<MainMenu_Continue> continueMenu;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
