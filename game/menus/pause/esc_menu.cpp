/*
 * Runs the escape menu while its object is active: enabling it pauses sounds and stories and
 * resets it to the first entry, disabling it undoes the pauses. Each update takes the pointer and
 * keys, acts on the chosen entry and then redraws the picture for Index. UIHandle opens this menu
 * and saves the level's state; close asks it to put that state back.
 */
#include "game/menus/pause/esc_menu.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/audio/effects/sound.h"
#include "game/level/game_flow.h"
#include "game/level/game_manager.h"
#include "game/menus/common/choice_list.h"
#include "game/menus/common/ui_input.h"
#include "game/menus/pause/ui_handle.h"
#include "game/story/many_avg_manager.h"

namespace game {

HM_REGISTER(ESCMenu, "ESCMenu")

namespace {

// The canvas animator was stopped by UIHandle::openEscapeMenu; onDisable starts it again through
// here. A missing manager, canvas or animator is passed over.
void startCanvasSpeed(float speed) {
    GameManager* manager = GameManager::The();
    hm::GameObject* canvas = manager ? manager->StartCanvas.get() : nullptr;
    if (auto* animator = canvas ? canvas->getComponent<hm::anim::Animator>() : nullptr) animator->speed = speed;
}

}  // namespace

void ESCMenu::reflect(hm::TypeBuilder<ESCMenu>& t) {
    t.field("Index", &ESCMenu::Index);
    t.field("Menu", &ESCMenu::Menu);
    t.field("MenuObject", &ESCMenu::MenuObject);
    t.field("Options", &ESCMenu::Options);
    t.field("MenuShower", &ESCMenu::MenuShower);
    t.field("MenuTargets", &ESCMenu::MenuTargets);
    t.field("aUIHandle", &ESCMenu::aUIHandle);
    t.field("titleScene", &ESCMenu::titleScene);
    t.method("BackToFirst", &ESCMenu::BackToFirst);
    t.method("close", &ESCMenu::close);
}

void ESCMenu::onEnable() {
    if (Sound* sound = Sound::active()) sound->pauseAll();
    if (ManyAvgManager* stories = ManyAvgManager::active()) stories->pauseAll();
    // The object is reused between showings, so a page or entry left from last time has to be
    // reset.
    BackToFirst();
}

void ESCMenu::onDisable() {
    startCanvasSpeed(1);
    if (Sound* sound = Sound::active()) sound->unPauseAll();
    if (ManyAvgManager* stories = ManyAvgManager::active()) stories->tryContinueAll();
}

void ESCMenu::BackToFirst() {
    Index = 0;
    if (MenuObject) MenuObject->setActive(true);
    if (Options) Options->setActive(false);
}

void ESCMenu::close() {
    gameObject().setActive(false);
    // UIHandle waits a frame before it restores the state, so the key that closed this menu is
    // over by then.
    if (UIHandle* handle = aUIHandle.get()) handle->restoreState();
}

void ESCMenu::update() {
    bool listShown = MenuObject && MenuObject->activeSelf();
    // While the options are shown MenuObject is inactive, so the same keys do not also move or
    // choose an entry behind them.
    if (listShown && !UIInput::consumed()) {
        bool clicked = pointChoice(Index, MenuTargets);
        moveChoice(Index, Menu.size(), !clicked);
        if (clicked || UIInput::GetEnterKeyDown()) {
            // Marked as used before choose runs, so what it opens or closes cannot answer the same
            // key or click.
            UIInput::Consume();
            choose();
        } else if (UIInput::GetEscapeKeyDown()) {
            UIInput::Consume();
            close();
        }
    }
    // Keeps Index valid for any list: three pictures allow 0 to 2, and an empty list gives 0.
    Index = std::clamp(Index, 0, std::max(0, static_cast<int>(Menu.size()) - 1));
    showChoice(MenuShower, Menu, Index);
}

void ESCMenu::choose() {
    switch (Index) {
        case Resume:
            close();
            break;
        case OpenOptions:
            if (MenuObject) MenuObject->setActive(false);
            if (Options) Options->setActive(true);
            break;
        case BackToTitle: {
            GameManager* manager = GameManager::The();
            if (!manager) {
                hm::log::error("<color=red>沒有GameManager，無法回到標題</color>");
                break;
            }
            // A callback already set by someone else is kept and run first. The new one is in
            // place before changeNewScene is called.
            auto before = std::move(manager->OnEndScene);
            manager->OnEndScene = [before] {
                if (before) before();
                GameFlow::clearCrossSceneObjectAndStaticPlayerzList();
            };
            manager->changeNewScene(titleScene);
            // This path skips close, so UIHandle is not asked to bring back the old state while
            // the scene changes.
            gameObject().setActive(false);
            break;
        }
        default:
            break;
    }
}

}  // namespace game
