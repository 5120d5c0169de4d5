/*
 * Runs the start panel: a new game at the choose door, the one or two player grid, or back.
 * playChoice reports confirm or back, and both the Back choice and the back key end in back().
 * Steps that may change scene stop the input gate, then go through the menu handle's turn, or run
 * at once when there is no handle. Opening the grid only swaps panels.
 */
#include "game/menus/slots/main_menu_start.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/game_flow.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/slots/main_menu_continue.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/common/choice_list.h"
#include "game/menus/slots/menu_scene_change.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(MainMenu_Start, "MainMenu_Start")

void MainMenu_Start::reflect(hm::TypeBuilder<MainMenu_Start>& t) {
    t.field("ChooseShower", &MainMenu_Start::ChooseShower);
    t.field("Choosez", &MainMenu_Start::Choosez);
    t.field("mainMenu_Continue", &MainMenu_Start::mainMenu_Continue);
    t.field("Title", &MainMenu_Start::Title);
    t.field("TitleChooseIndex", &MainMenu_Start::TitleChooseIndex);
    t.field("backScene", &MainMenu_Start::backScene);
    t.field("ChoiceTargets", &MainMenu_Start::ChoiceTargets);
}

void MainMenu_Start::onEnable() {
    input_.shown();
}

void MainMenu_Start::update() {
    bool keys = input_.open() && !UIInput::consumed();
    switch (playChoice(TitleChooseIndex, ChoiceTargets, ChooseShower, Choosez, keys, true)) {
        case ChoiceAction::Confirm:
            choose();
            break;
        case ChoiceAction::Back:
            back();
            break;
        case ChoiceAction::None:
            break;
    }
}

void MainMenu_Start::choose() {
    switch (TitleChooseIndex) {
        case NewGameAtChooseDoor: {
            // Closed before the turn begins, so a second confirm cannot start another game while
            // the animation plays.
            input_.stop();
            // Captures nothing, so it works even if this panel is gone when the turn ends.
            auto begin = [] {
                GameFlow::startNewGameAtChooseDoor();
                goFirstSceneUnlessChanging();
            };
            if (MainMenuHandle* handle = this->handle()) {
                handle->turn(begin);
            } else {
                begin();
            }
            break;
        }
        case OnePlayerGrid:
        case TwoPlayerGrid:
            // Without a grid there is nothing to open, so the panel stays up and keeps taking
            // input.
            if (!mainMenu_Continue) {
                hm::log::error("<color=red>開始選單沒有設定存檔選單</color>");
                break;
            }
            // Set before show(), so the grid has its mode when it appears. The grid may still
            // replace it from the tables when the game state is chooseToNewGame.
            mainMenu_Continue->mode = TitleChooseIndex == OnePlayerGrid ? GameManagerState::Mode::onePlayer
                                                                        : GameManagerState::Mode::twoPlayer;
            mainMenu_Continue->show();
            // Switched off so that this panel does not read the same keys as the grid.
            gameObject().setActive(false);
            break;
        case Back:
            back();
            break;
        default:
            break;
    }
}

void MainMenu_Start::back() {
    // No scene name means the title is in this scene, so panels are swapped without a turn.
    if (backScene.empty()) {
        if (Title) Title->setActive(true);
        gameObject().setActive(false);
        return;
    }
    input_.stop();
    std::string target = backScene;
    hm::Handle<MainMenu_Start> self(this);
    // Holds its own copy of the scene name and a handle to the panel, because it may run after the
    // panel is gone. On success, or with no panel left, there is nothing to restore.
    auto leave = [self, target] {
        if (scene::Go(target) || !self) return;
        // Nowhere to go back to: the panel takes keys again rather than waiting on a black screen.
        if (MainMenuHandle* handle = self->handle()) handle->clearTurn();
        self->input_.shown();
    };
    if (MainMenuHandle* handle = this->handle()) {
        handle->turn(leave);
    } else {
        leave();
    }
}

// The handle is reached through the grid. Null when the grid is unset or has no handle of its own,
// and callers then do the work without a turn.
MainMenuHandle* MainMenu_Start::handle() const {
    return mainMenu_Continue ? mainMenu_Continue->aMainMenuHandle.get() : nullptr;
}

}  // namespace game
