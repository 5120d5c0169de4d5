// The runner's player steps: the simple player is locked while a story runs and given back with its
// survey cool-down restarted at the end; its own mapping confirms and chooses; the "分身" condition
// reads the first player's separation.
#include "game/player/player_control.h"
#include "game/player/simple_player.h"
#include "game/story/avg_system.h"

namespace game::story::world {

namespace {

void simplePlayerTalks(bool talking) {
    Player* player = Player::active();
    if (!player) return;
    if (talking) {
        player->triggedAVG = true;
        player->controllable = false;
        return;
    }
    player->cdSurvey.RefreshTrigger();
    player->controllable = true;
    player->triggedAVG = false;
}

AVGSystem::Hooks::Keys simplePlayerKeys() {
    Player* player = Player::active();
    if (!player) return {};
    const PlayerControlInput& mapping = player->aPlayerControlInput;
    return {mapping.SurveyDown(), mapping.IsLeftMoveDown(), mapping.IsRightMoveDown()};
}

bool firstPlayerSeparated() {
    PlayerControl* first = PlayerControl::The();
    return first && first->separateMode == PlayerControl::SeparateMode::separate;
}

[[maybe_unused]] const bool installed = [] {
    AVGSystem::Hooks& hooks = AVGSystem::hooks();
    hooks.simplePlayerTalks = simplePlayerTalks;
    hooks.simplePlayerKeys = simplePlayerKeys;
    hooks.firstPlayerSeparated = firstPlayerSeparated;
    return true;
}();

}  // namespace

}  // namespace game::story::world
