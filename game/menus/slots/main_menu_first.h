/*
 * Declares the title menu: a selected index, the pictures and pointer targets that go with it, and
 * the panels a confirmed choice switches on or off.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"
#include "game/menus/common/menu_input_gate.h"

namespace game {

class MainMenu_Continue;

// The title: Start, Options, Quit.
class MainMenu_First : public hm::Behaviour {
    HM_TYPE(MainMenu_First)
    static void reflect(hm::TypeBuilder<MainMenu_First>& t);

    // Unscoped so that the int TitleChooseIndex can be switched on directly. Renumbering a value
    // changes which position triggers it.
    enum Choice { Start = 0, OpenOptions = 1, Quit = 2 };

    hm::Handle<hm::ui::UIImage> ChooseShower;
    std::vector<std::shared_ptr<const hm::render::Sprite>> Choosez;
    hm::Handle<hm::GameObject> Title, StartPanel, Continue, Options;
    hm::Handle<MainMenu_Continue> aMainMenu_Continue;
    // onEnable does not reset it, so a title shown again keeps its last selection.
    int TitleChooseIndex = 0;
    // The words over each choice, where the mouse points and clicks.
    std::vector<hm::Handle<hm::GameObject>> ChoiceTargets;

    void onEnable() override;
    void update() override;

  private:
    void choose();
    MenuInputGate input_;
};

}  // namespace game
