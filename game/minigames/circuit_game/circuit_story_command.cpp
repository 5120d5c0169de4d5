// "［啟動並設定玩家開始小遊戲1［name": the circuit game on the object `name` is played by the player who
// started the script.
#include <stdexcept>

#include "game/level/scene_lookup.h"
#include "game/minigames/circuit_game/small_game1_connected_circuit.h"
#include "game/player/player_control.h"
#include "game/story/avg_system.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

namespace game::story {

namespace {

void cmdStartCircuit(AVGSystem& avg, const CommandContext& c) {
    auto parts = splitAt(c.arg, kBracket);
    std::string name = parts.empty() ? std::string() : parts.front();
    std::erase(name, '\r');
    auto* player = dynamic_cast<PlayerControl*>(avg.starterBehaviour());
    if (!player) throw std::invalid_argument("此腳本不是由玩家觸發，沒有玩家可以開始接電路小遊戲");
    hm::GameObject* object = GameManagerLookup::QIVFind(name);
    if (!object) throw std::invalid_argument("找不到接電路小遊戲物件[" + name + "]");
    auto* circuit = object->getComponent<SmallGame1_ConnectedCircuit>();
    if (!circuit) throw std::invalid_argument("物件[" + name + "]上沒有SmallGame1_ConnectedCircuit");
    // The script's end gives every player back their control; the one at the circuit keeps playing. Once
    // the game has already ended, the player keeps the control it gave back.
    hm::Handle<PlayerControl> who(player);
    hm::Handle<SmallGame1_ConnectedCircuit> game(circuit);
    avg.onThisRunEnd([who, game] {
        PlayerControl* p = who.get();
        SmallGame1_ConnectedCircuit* g = game.get();
        if (p && g && g->playing() && g->player() == p) p->Controllable = false;
    });
    circuit->Play(*player);
    avg.AddIndexAndHandleOKOrEnd();
}

[[maybe_unused]] const bool registered = registerCommand("［啟動並設定玩家開始小遊戲1［", cmdStartCircuit);

}  // namespace

}  // namespace game::story
