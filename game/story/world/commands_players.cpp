// The player commands: refill health, walk the simple player to a point and wait for it, set its
// walking state, and switch it off or on.
#include <charconv>
#include <stdexcept>

#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "game/story/avg_system.h"
#include "game/story/world/world_args.h"

namespace game::story::world {

namespace {

// Without a format, to_chars writes the shortest text that reads back as the same float,
// independent of locale: 2.0 gives "2" and 1.5 gives "1.5". It adds no terminator, so the string
// is built from both ends of the written range.
std::string shortNumber(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// This is the PlayerControl that triggered the script, not the simple Player that the walking
// commands use.
PlayerControl& starter(AVGSystem& avg) {
    auto* player = dynamic_cast<PlayerControl*>(avg.starterBehaviour());
    if (!player) throw std::invalid_argument("此腳本不是由玩家觸發，沒有當前角色");
    return *player;
}

void cmdRefillEveryone(AVGSystem& avg, const CommandContext&) {
    PlayerControl::doForAllPlayers([](PlayerControl& player) { player.HP.V(player.HP.max); });
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdRefillStarter(AVGSystem& avg, const CommandContext&) {
    starter(avg).HP.Percent_01(1);
    avg.AddIndexAndHandleOKOrEnd();
}

// Only starts the walk and lets the script go on at once; a script that needs the arrival follows
// it with the wait command.
void cmdWalkPlayerTo(AVGSystem& avg, const CommandContext& c) {
    Player* player = Player::active();
    if (!player) {
        avg.log("沒玩家");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    // The whole line is split here, and it begins with a bracket, so piece 0 is empty, piece 1 is
    // the command and piece 2 is the object's name.
    std::vector<std::string> parts = splitAt(c.line, kBracket);
    std::string name = parts.size() > 2 ? parts[2] : std::string();
    std::erase(name, '\r');
    avg.log("前往:" + name);
    hm::GameObject* target = findObject(name);
    // Checked before control is taken away, so a wrong name leaves the player as it was.
    if (!target) throw std::invalid_argument("找不到玩家要前往的物件:" + name);
    player->controllable = false;
    player->moveTargetX = target->transform().position().x;
    player->resetOnMoveTargetComplete = true;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdWaitPlayerArrives(AVGSystem& avg, const CommandContext&) {
    Player* player = Player::active();
    // With no walk under way no arrival would come to resume the script, so it goes on
    // immediately.
    if (!player || !player->moveTargetX) {
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.hideInputzAndDisableOk();
    player->resetOnMoveTargetComplete = true;
    // The player may be gone when the callback runs. Only the log needs it; the script is moved on
    // either way.
    hm::Handle<Player> walker(player);
    // onGoToPlayerTarget; the run token keeps an arrival after this script's end from moving the next.
    auto arrived = avg.resumer([&avg, walker] {
        if (Player* p = walker.get()) {
            glm::vec3 at = p->transform().position();
            avg.log("玩家已達到目的地:(" + shortNumber(at.x) + ", " + shortNumber(at.y) + ", " +
                    shortNumber(at.z) + ")");
        }
        avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    });
    // A callback that is already set is kept and called first, since plain assignment would drop
    // it. Both are moved into the new lambda, which then owns them.
    auto previous = std::move(player->onMoveToTargeted);
    player->onMoveToTargeted = [previous = std::move(previous), arrived = std::move(arrived)] {
        if (previous) previous();
        arrived();
    };
}

// As a template argument, the state gives each command its own plain function; without an active
// player only the script step remains.
template <Player::State state>
void cmdSetPlayerState(AVGSystem& avg, const CommandContext&) {
    if (Player* player = Player::active()) player->state = state;
    avg.AddIndexAndHandleOKOrEnd();
}

template <Player::MoveState moveState>
void cmdSetPlayerMoveState(AVGSystem& avg, const CommandContext&) {
    avg.log(moveState == Player::MoveState::forward ? "向前走" : "倒退走");
    if (Player* player = Player::active()) player->moveState = moveState;
    avg.AddIndexAndHandleOKOrEnd();
}

template <bool enabled>
void cmdSetPlayerEnabled(AVGSystem& avg, const CommandContext&) {
    if (Player* player = Player::active()) player->setEnabled(enabled);
    avg.AddIndexAndHandleOKOrEnd();
}

// Filled in during static initialization, with each registration attempted whatever the earlier
// ones returned.
[[maybe_unused]] const bool registered = [] {
    bool all = true;
    all &= registerCommand("［全角色回血全滿", cmdRefillEveryone);
    all &= registerCommand("［當前角色回血全滿", cmdRefillStarter);
    all &= registerCommand("［使玩家到X軸定點［", cmdWalkPlayerTo);
    all &= registerCommand("［等待玩家到X軸定點", cmdWaitPlayerArrives);
    // A line with this text also begins with the pattern for 提燈 alone, so the longer pattern has
    // to win for the combined state to be set.
    all &= registerCommand("［設定玩家［提燈&疲勞", cmdSetPlayerState<Player::State::tiDenTired>);
    all &= registerCommand("［設定玩家［提燈", cmdSetPlayerState<Player::State::tiDen>);
    all &= registerCommand("［設定玩家［疲勞", cmdSetPlayerState<Player::State::pant>);
    all &= registerCommand("［設定玩家［一般", cmdSetPlayerState<Player::State::normal>);
    all &= registerCommand("［設定玩家［向前走", cmdSetPlayerMoveState<Player::MoveState::forward>);
    all &= registerCommand("［設定玩家［倒退走", cmdSetPlayerMoveState<Player::MoveState::reverse>);
    all &= registerCommand("［禁用Player", cmdSetPlayerEnabled<false>);
    all &= registerCommand("［啟用Player", cmdSetPlayerEnabled<true>);
    return all;
}();

}  // namespace

}  // namespace game::story::world
