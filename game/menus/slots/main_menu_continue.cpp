/*
 * Runs the slot grid, from pointing at a tile to loading a save or beginning a new game. Each
 * frame update allows one action, from the open question if there is one, otherwise from the
 * pointer, then the keys, then Escape. Index is a position on the grid; realSlot combines it with
 * mode to get the slot number the save system uses. Work that leaves the grid stops the input gate
 * first and is then passed to the menu handle as a callback, or run directly when there is no
 * handle.
 */
#include "game/menus/slots/main_menu_continue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level/game_flow.h"
#include "game/menus/slots/main_menu_handle.h"
#include "game/menus/slots/save_block.h"
#include "game/menus/common/menu_pointer.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/slots/menu_scene_change.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/SaveSystem.h"

namespace game {

HM_REGISTER(MainMenu_Continue, "MainMenu_Continue")

void MainMenu_Continue::reflect(hm::TypeBuilder<MainMenu_Continue>& t) {
    t.field("aMainMenuHandle", &MainMenu_Continue::aMainMenuHandle);
    t.field("aType", &MainMenu_Continue::aType);
    t.field("backDoing", &MainMenu_Continue::backDoing);
    t.field("CheckOverridePanel", &MainMenu_Continue::CheckOverridePanel);
    t.field("Index", &MainMenu_Continue::Index);
    t.field("LineCount", &MainMenu_Continue::LineCount);
    t.field("mode", &MainMenu_Continue::mode);
    t.field("SaveBlockz", &MainMenu_Continue::SaveBlockz);
    t.field("CoverSaveText", &MainMenu_Continue::CoverSaveText);
    t.field("chooseSelectDataText", &MainMenu_Continue::chooseSelectDataText);
    t.field("backText", &MainMenu_Continue::backText);
}

void MainMenu_Continue::show() {
    gameObject().setActive(true);
    setEnabled(true);
}

void MainMenu_Continue::onEnable() {
    shown();
}

void MainMenu_Continue::shown() {
    input_.shown();
    // Only in this state do the tables decide the mode; otherwise the mode set by whoever opened
    // the grid stands.
    if (GameFlow::state == GameFlow::State::chooseToNewGame) {
        // A missing or non-finite entry gives 0, and 7 gives 1. The finite test has to come before
        // the cast, because converting NaN or infinity to int is undefined.
        const float* stored = DataCenter::GlobalDataFloatTable.find("GameManager.mode");
        // A mode from the tables is one or two players, whatever number they hold.
        int asked = stored && std::isfinite(*stored) ? std::clamp(static_cast<int>(*stored), 0, 1) : 0;
        mode = static_cast<GameManagerState::Mode>(asked);
        hm::log::info("mode:" + std::to_string(asked));
    }
    for (const auto& block : SaveBlockz) {
        if (block) block->ini();
    }
    // confirming() reads the panel's active flag, so a panel left on would make the grid open with
    // its question already asked.
    if (CheckOverridePanel) CheckOverridePanel->setActive(false);
}

void MainMenu_Continue::update() {
    // One action a frame, none once a turn has begun: the Enter that asks never also answers, and an
    // Escape in the same frame never undoes what Enter began.
    if (input_.open() && !UIInput::consumed()) {
        if (confirming()) {
            bool clicked = MenuPointer::clicked();
            // confirming() has established that the panel is set, so it is dereferenced without a
            // test. A click on the panel means yes, and a click anywhere else means no.
            if (UIInput::GetEnterKeyDown() || (clicked && MenuPointer::over(*CheckOverridePanel))) {
                UIInput::Consume();
                startNewGame();
            } else if (UIInput::GetEscapeKeyDown() || clicked) {
                UIInput::Consume();
                CheckOverridePanel->setActive(false);
            }
        } else if (!pointAtTiles() && !moveOrChoose() && UIInput::GetEscapeKeyDown()) {
            // Reached only when neither the pointer nor a key has acted, since the condition stops
            // at the first that did.
            UIInput::Consume();
            back();
        }
    }
    // With no tiles the clamp below would have its upper bound under its lower one, which
    // std::clamp does not allow.
    if (SaveBlockz.empty()) return;
    // Brings back an Index that a key step pushed out of range. This runs even while input is
    // closed, so the current tile stays highlighted.
    Index = std::clamp(Index, 0, static_cast<int>(SaveBlockz.size()) - 1);
    setHighlight(true);
}

bool MainMenu_Continue::pointAtTiles() {
    std::vector<hm::Handle<hm::GameObject>> tiles;
    // Missing blocks still get an empty entry, so that a position in tiles is also a position in
    // SaveBlockz.
    for (const auto& block : SaveBlockz) tiles.emplace_back(block ? &block->gameObject() : nullptr);
    auto pointed = MenuPointer::pointed(tiles);
    if (!pointed) return false;
    if (*pointed != Index) {
        // setHighlight works on the current Index, so the old tile must be cleared before Index
        // changes.
        setHighlight(false);
        Index = *pointed;
    }
    // Hovering alone reports no action, which leaves the keys their turn in the same frame.
    if (!MenuPointer::clicked()) return false;
    UIInput::Consume();
    choose();
    return true;
}

bool MainMenu_Continue::moveOrChoose() {
    int step = 0;
    if (UIInput::GetUpKeyDown()) {
        step = -LineCount;
    } else if (UIInput::GetDonwKeyDown()) {
        step = LineCount;
    } else if (UIInput::GetLeftKeyDown()) {
        step = -1;
    } else if (UIInput::GetRightKeyDown()) {
        step = 1;
    } else if (UIInput::GetEnterKeyDown()) {
        UIInput::Consume();
        choose();
        return true;
    }
    if (step == 0) return false;
    UIInput::Consume();
    setHighlight(false);
    // May leave the grid for a moment: with LineCount 3, up from tile 1 gives -2, and update
    // clamps it to 0 later in the same frame.
    Index += step;
    return true;
}

void MainMenu_Continue::choose() {
    hm::log::info(std::to_string(Index) + ":choose");
    int slot = realSlot();
    bool used = SaveSystem(slot).IsExit();
    if (aType == Type::Continue) {
        // An unused slot cannot be continued, so the choice is dropped while the grid still takes
        // input.
        if (!used) return;
        input_.stop();
        // The callback may run after the turn, when the grid could be gone. It therefore holds a
        // handle it can test, and the slot number as it was when chosen.
        auto load = [self = hm::Handle<MainMenu_Continue>(this), slot] {
            GameManagerState::NowSaveBlockIndex = slot;
            if (SaveSystem(slot).LoadAndRun() || !self) return;
            // The slot did not read back: stay on the grid rather than on a black screen.
            if (self->aMainMenuHandle) self->aMainMenuHandle->clearTurn();
            self->input_.shown();
        };
        if (aMainMenuHandle) {
            aMainMenuHandle->turn(load);
        } else {
            load();
        }
        return;
    }
    // Here a used slot only raises the question; update calls startNewGame once it is answered.
    if (used && CheckOverridePanel) {
        CheckOverridePanel->setActive(true);
    } else {
        startNewGame();
    }
}

void MainMenu_Continue::startNewGame() {
    input_.stop();
    int slot = realSlot();
    // The old game goes now: a player who quits before the first autosave must not find a slot
    // labelled with the new chapter that loads the old game.
    if (SaveSystem(slot).IsExit()) SaveSystem(slot).Clear();
    // The grid's mode is the game's: the levels read it from the tables (GameFlow keeps it for a slot).
    auto begin = [slot, mode = mode] {
        // Slot and mode were copied into the callback, so it needs nothing from the grid by the
        // time it runs.
        GameFlow::state = GameFlow::State::game;
        DataCenter::GlobalDataFloatTable.set("GameManager.mode", static_cast<float>(mode));
        GameFlow::startNewGameAtStandard(slot);
        goFirstSceneUnlessChanging();
    };
    if (aMainMenuHandle) {
        aMainMenuHandle->turn(begin);
    } else {
        begin();
    }
}

void MainMenu_Continue::back() {
    // Set before the checks, so the state is title on every way out of this method.
    GameFlow::state = GameFlow::State::title;
    if (!aMainMenuHandle) {
        hm::log::error("<color=red>存檔選單沒有設定選單管理，無法返回</color>");
        return;
    }
    // Going back to the start panel swaps panels at once, with no turn, so the input gate is left
    // alone.
    if (backDoing == BackDoing::goBackStart) {
        aMainMenuHandle->backToStart();
        return;
    }
    input_.stop();
    hm::Handle<MainMenuHandle> handle = aMainMenuHandle;
    aMainMenuHandle->turn([handle] {
        // The whole menu object goes off only once the turn has run, and the handle is tested
        // again because the object may be gone by then.
        if (handle) handle->gameObject().setActive(false);
    });
}

void MainMenu_Continue::setHighlight(bool on) {
    // Index is also a reflected field and can be out of range before update has clamped it.
    if (Index < 0 || static_cast<size_t>(Index) >= SaveBlockz.size()) return;
    const auto& block = SaveBlockz[Index];
    if (block && block->SelectBox) block->SelectBox->setActive(on);
}

bool MainMenu_Continue::confirming() const {
    return CheckOverridePanel && CheckOverridePanel->activeSelf();
}

// The result depends on mode as well as Index, so the same tile can stand for different slots.
int MainMenu_Continue::realSlot() const {
    return GameFlow::getRealIndex(mode, Index);
}

}  // namespace game
