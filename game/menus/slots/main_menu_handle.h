#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "game/menus/slots/main_menu_continue.h"

namespace game {

// Owns the menu panels and the black turn between them.
class MainMenuHandle : public hm::Behaviour {
    HM_TYPE(MainMenuHandle)
    static void reflect(hm::TypeBuilder<MainMenuHandle>& t);

    static constexpr const char* kTurnState = "turn-black";

    // How another scene (the start menu) opens these menus: straight at the start panel, the grid
    // starting new games or continuing them, and the start panel's back leading to `backScene`. Taken
    // once, by the next handle that starts.
    struct Entry {
        MainMenu_Continue::Type type = MainMenu_Continue::Type::Continue;
        std::string backScene;
    };
    static inline std::optional<Entry> entry;

    hm::Handle<hm::GameObject> First, StartPanel, ContinueArea, Options;
    hm::Handle<hm::anim::Animator> animator;
    std::function<void()> overDoing;

    void onEnable() override;
    void start() override;
    // Plays the turn and runs setOverDoing once the screen is black.
    void turn(std::function<void()> setOverDoing);
    void realTurn();
    // Takes the black away again, for a turn whose work could not be done.
    void clearTurn();
    void BackToFirst();
    void backToStart();

  private:
    void showOnly(const hm::Handle<hm::GameObject>& shown);
};

}  // namespace game
