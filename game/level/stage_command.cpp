/*
 * Passes the calls of the fade and die canvases on to the game manager and the scene code. A
 * pending fade action waits in BlackOverDoing until BlackOver runs it, and ContinueReady lets
 * update accept one confirming key press.
 */
#include "game/level/stage_command.h"

#include "game/foundation/input/keyboard.h"
#include "game/level/game_manager.h"
#include "game/scenes/scene.h"

namespace game {

HM_REGISTER(StageCommand, "StageCommand")

void StageCommand::reflect(hm::TypeBuilder<StageCommand>& t) {
    t.field("ContinueReady", &StageCommand::ContinueReady);
    t.method("BlackOver", &StageCommand::BlackOver)
        .method("StartLContinue", &StageCommand::StartLContinue)
        .method("ResetGame", &StageCommand::ResetGame)
        .method("StartOver", &StageCommand::StartOver);
}

bool StageCommand::talkKeyDown() {
    const auto& down = keyboard::DownMoment;
    return down["e"] || down.Enter() || down["controller a"];
}

void StageCommand::update() {
    if (!ContinueReady || !talkKeyDown()) return;
    // One continue, one load: a second press while the load is under way does nothing.
    ContinueReady = false;
    if (GameManager* manager = GameManager::The()) manager->OKDieUI();
}

void StageCommand::BlackOver() {
    if (!BlackOverDoing) return;
    // Taken out and cleared before it runs, so an action that requests another fade can store its
    // own without having it wiped afterwards.
    auto action = std::move(BlackOverDoing);
    BlackOverDoing = nullptr;
    action();
}

void StageCommand::StartLContinue() {
    ContinueReady = true;
}

void StageCommand::ResetGame() {
    scene::Restart();
}

void StageCommand::StartOver() {
    if (GameManager* manager = GameManager::The()) manager->StartOver();
}

}  // namespace game
