/*
 * Gives mini-games their own clock, their key input and a hold on game time. delta and inputOpen
 * both look at the modal menu, so time and keys stop together. PlayerKeys expects startedBy before
 * opened, which uses up the remembered mapping; WorldHold pairs each hold with one release.
 */
#include "game/minigames/mini_game_play.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/foundation/base/GameTimer.h"
#include "game/level/game_system.h"
#include "game/level/modal_menu.h"
#include "game/player/player_control.h"

namespace game::minigame {

namespace {
// As the game clock does: a stall of the window never eats a prompt's whole time limit at once.
constexpr float kMaxDelta = 0.05f;

uint64_t frameNow() {
    hm::World* world = hm::World::currentOrNull();
    // With no world the frame reads as 0, so keys opened in that condition stay silent until a
    // world exists.
    return world ? world->time().frameCount() : 0;
}
}  // namespace

bool inputOpen() {
    return !ModalMenu::isOpen();
}

float delta() {
    hm::World* world = hm::World::currentOrNull();
    if (!world || ModalMenu::isOpen()) return 0;
    if (GameSystem* system = GameSystem::active(); system && system->focusPaused) return 0;
    // A stall of 0.2 seconds counts as 0.05.
    return std::min(world->time().unscaledDeltaTime(), kMaxDelta);
}

void PlayerKeys::startedBy(const LevelCharacter* character) {
    // Cleared first, so a null character or one that is not a PlayerControl leaves no earlier
    // mapping behind.
    starter_.reset();
    if (auto* p = dynamic_cast<const PlayerControl*>(character)) starter_ = p->aPlayerControlInput;
}

void PlayerKeys::opened(int player) {
    // One start's character only: a later start from a story uses the table's rows again.
    mapping_ = starter_ ? *starter_ : PlayerControlInput::keyboardFor(player);
    starter_.reset();
    openedFrame_ = frameNow();
}

bool PlayerKeys::down(InputAction action) const {
    if (frameNow() == openedFrame_ || !inputOpen()) return false;
    return mapping_.down(action);
}

void WorldHold::hold() {
    if (holding_) return;
    holding_ = true;
    ++holds_;
    if (GameSystem* system = GameSystem::active()) {
        // The system that took the pause is remembered, so release goes to that one even if
        // another has become active.
        system_ = hm::Handle<GameSystem>(system);
        system->holdPause(GameSystem::PauseReason::miniGame);
    } else if (GameTimer* timer = GameTimer::active(); timer && timer->Playing()) {
        timer->setPlaying(false);
        stoppedTimer_ = true;
    }
}

void WorldHold::release() {
    if (!holding_) return;
    holding_ = false;
    --holds_;
    if (GameSystem* system = system_.get()) system->releasePause(GameSystem::PauseReason::miniGame);
    system_ = {};
    if (stoppedTimer_) {
        if (GameTimer* timer = GameTimer::active()) timer->setPlaying(true);
        stoppedTimer_ = false;
    }
}

}  // namespace game::minigame
