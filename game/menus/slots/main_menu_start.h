#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics.h"
#include "game/menus/common/menu_input_gate.h"

namespace game {

class MainMenu_Continue;
class MainMenuHandle;

// The start panel: a new game at the door choice, the one- or two-player slot grid, or back.
class MainMenu_Start : public hm::Behaviour {
    HM_TYPE(MainMenu_Start)
    static void reflect(hm::TypeBuilder<MainMenu_Start>& t);

    enum Choice { NewGameAtChooseDoor = 0, OnePlayerGrid = 1, TwoPlayerGrid = 2, Back = 3 };

    hm::Handle<hm::ui::UIImage> ChooseShower;
    std::vector<std::shared_ptr<const hm::render::Sprite>> Choosez;
    hm::Handle<MainMenu_Continue> mainMenu_Continue;
    hm::Handle<hm::GameObject> Title;
    int TitleChooseIndex = 0;
    // Where Back (and Escape) leads: the title panel, or with a name that scene (the start menu).
    std::string backScene;
    // The words over each choice, where the mouse points and clicks.
    std::vector<hm::Handle<hm::GameObject>> ChoiceTargets;

    void onEnable() override;
    void update() override;

  private:
    void choose();
    void back();
    MainMenuHandle* handle() const;
    MenuInputGate input_;
};

}  // namespace game
