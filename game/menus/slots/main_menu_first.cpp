/*
 * Runs the title's choices. playChoice handles the selection and reports a confirm, and choose()
 * then acts on the selected index. Start and options swap panels directly, without a turn, while
 * quitting closes the input gate first.
 */
#include "game/menus/slots/main_menu_first.h"

#include "engine/core/game_object.h"
#include "game/foundation/component/quit.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/common/choice_list.h"

namespace game {

HM_REGISTER(MainMenu_First, "MainMenu_First")

void MainMenu_First::reflect(hm::TypeBuilder<MainMenu_First>& t) {
    t.field("ChooseShower", &MainMenu_First::ChooseShower);
    t.field("Choosez", &MainMenu_First::Choosez);
    t.field("Title", &MainMenu_First::Title);
    t.field("StartPanel", &MainMenu_First::StartPanel);
    t.field("Continue", &MainMenu_First::Continue);
    t.field("Options", &MainMenu_First::Options);
    t.field("aMainMenu_Continue", &MainMenu_First::aMainMenu_Continue);
    t.field("TitleChooseIndex", &MainMenu_First::TitleChooseIndex);
    t.field("ChoiceTargets", &MainMenu_First::ChoiceTargets);
}

void MainMenu_First::onEnable() {
    input_.shown();
}

void MainMenu_First::update() {
    // False while the gate is closed or when something else has already used this frame's input.
    // playChoice is still called and gets this as a flag.
    bool keys = input_.open() && !UIInput::consumed();
    if (playChoice(TitleChooseIndex, ChoiceTargets, ChooseShower, Choosez, keys, false) == ChoiceAction::Confirm) {
        choose();
    }
}

void MainMenu_First::choose() {
    // Panels are optional: an unset one is skipped, so the rest of the switch still happens.
    auto show = [](const hm::Handle<hm::GameObject>& panel, bool on) {
        if (panel) panel->setActive(on);
    };
    switch (TitleChooseIndex) {
        case Start:
            show(Title, false);
            show(Options, false);
            show(StartPanel, true);
            break;
        case OpenOptions:
            show(Title, false);
            show(Continue, false);
            show(Options, true);
            break;
        case Quit:
            input_.stop();
            // The qualifier is needed because plain Quit inside this class names the enumerator,
            // not the function.
            game::Quit();
            break;
        default:
            break;
    }
}

}  // namespace game
