/*
 * Shows one menu panel at a time and covers larger changes with an animated turn. turn() stores a
 * callback, plays the animation and schedules realTurn, which runs the callback when the
 * animation's length has passed. There is room for one callback, so a new turn replaces one still
 * waiting. At start a pending entry sets up the grid and the start panel; without one the first
 * panel opens.
 */
#include "game/menus/slots/main_menu_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/menus/slots/main_menu_start.h"

namespace game {

HM_REGISTER(MainMenuHandle, "MainMenuHandle")

void MainMenuHandle::reflect(hm::TypeBuilder<MainMenuHandle>& t) {
    t.field("First", &MainMenuHandle::First);
    t.field("StartPanel", &MainMenuHandle::StartPanel);
    t.field("ContinueArea", &MainMenuHandle::ContinueArea);
    t.field("Options", &MainMenuHandle::Options);
    t.field("animator", &MainMenuHandle::animator);
    t.method("realTurn", &MainMenuHandle::realTurn);
    t.method("BackToFirst", &MainMenuHandle::BackToFirst);
    t.method("backToStart", &MainMenuHandle::backToStart);
}

void MainMenuHandle::onEnable() {
    // A menu switched off behind its turn (the in-level chooser) opens clear again.
    clearTurn();
}

void MainMenuHandle::start() {
    // Replaces any time scale still in force, so the menu runs at normal speed.
    world().time().timeScale = 1.0f;
    if (!entry) {
        BackToFirst();
        return;
    }
    Entry asked = *entry;
    // Cleared as soon as it is copied, or later menus would also open at the start panel.
    entry.reset();
    if (MainMenu_Continue* grid = ContinueArea ? ContinueArea->getComponent<MainMenu_Continue>() : nullptr)
        grid->aType = asked.type;
    if (MainMenu_Start* panel = StartPanel ? StartPanel->getComponent<MainMenu_Start>() : nullptr)
        panel->backScene = asked.backScene;
    // Comes after the settings above, so the panels already have them when the start panel is
    // shown.
    backToStart();
}

void MainMenuHandle::turn(std::function<void()> setOverDoing) {
    overDoing = std::move(setOverDoing);
    // Without an animator the callback runs before turn() returns, so callers must finish their
    // own preparation, such as stopping input, before the call.
    if (!animator) {
        hm::log::warning("<color=red>選單沒有轉場動畫，直接切換</color>");
        realTurn();
        return;
    }
    animator->play(kTurnState, 0, 0.0f);
    // Drops the call scheduled by an earlier turn, which would otherwise run the new callback too
    // soon.
    cancelInvoke("realTurn");
    // The length is read after play so that it belongs to the turn state. The name must stay the
    // same as the one registered in reflect.
    invoke("realTurn", animator->currentStateLength());
}

void MainMenuHandle::realTurn() {
    // Taken out first: the callback may start another turn.
    auto doing = std::move(overDoing);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    overDoing = nullptr;
    if (doing) doing();
}

void MainMenuHandle::clearTurn() {
    // Returns layer 0 to its default state. Without a controller or layers, or with a default
    // index outside the states, nothing is played.
    if (animator && animator->controller()) {
        const auto& layers = animator->controller()->layers;
        if (!layers.empty() && layers[0].defaultState >= 0 &&
            static_cast<size_t>(layers[0].defaultState) < layers[0].states.size()) {
            animator->play(layers[0].states[layers[0].defaultState].name, 0, 0.0f);
        }
    }
}

void MainMenuHandle::BackToFirst() {
    showOnly(First);
}

void MainMenuHandle::backToStart() {
    showOnly(StartPanel);
}

void MainMenuHandle::showOnly(const hm::Handle<hm::GameObject>& shown) {
    for (const auto* panel : {&First, &StartPanel, &ContinueArea, &Options}) {
        // Compares the objects themselves, so an unset shown handle switches off every panel that
        // exists.
        if (*panel) (*panel)->setActive(panel->get() == shown.get());
    }
}

}  // namespace game
