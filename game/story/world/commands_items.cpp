// The item, quest-text, effect and fight commands: items given to and taken from a player, the quest
// texts (logged only), the red-panel effect (the screen-effect manager's colour split), the start and
// end of a quick-time fight, and the wait on an object that can end.
#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/camera/effects/post_effect_manager.h"
#include "game/player/character_ui.h"
#include "game/player/player_control.h"
#include "game/story/avg_system.h"
#include "game/story/checkable_end.h"
#include "game/story/world/world_args.h"

namespace game::story::world {

namespace {

// The cast gives null both when there is no starter and when the starter is some other behaviour,
// so either case throws.
PlayerControl& starter(AVGSystem& avg) {
    auto* player = dynamic_cast<PlayerControl*>(avg.starterBehaviour());
    if (!player) throw std::invalid_argument("此腳本不是由玩家觸發，沒有當前角色可以給物品");
    return *player;
}

// The index is a template argument so that each variant is a plain function the command table can
// hold. A negative index means the player who started the script; 0 and 1 mean that numbered
// player, who must exist.
template <int index>
PlayerControl& player(AVGSystem& avg) {
    if constexpr (index < 0) {
        return starter(avg);
    } else {
        PlayerControl* p = PlayerControl::at(index);
        if (!p) throw std::invalid_argument("沒有玩家" + std::to_string(index));
        return *p;
    }
}

// Called after a change to the item list so that the display follows it; a player without a
// character UI is fine.
void refreshKeys(PlayerControl& p) {
    if (CharacterUI* ui = p.characterUI.get()) ui->refreshKeys();
}

// The player is looked up before anything changes, so a throw leaves the items untouched.
// Duplicates are kept: an item given twice is in the list twice.
template <int index>
void cmdGetItem(AVGSystem& avg, const CommandContext& c) {
    PlayerControl& p = player<index>(avg);
    std::string item(c.arg);
    std::erase(item, '\r');
    // A separation clone's items are its body's.
    p.Items().push_back(item);
    refreshKeys(p);
    avg.AddIndexAndHandleOKOrEnd();
}

template <int index>
void cmdLoseItem(AVGSystem& avg, const CommandContext& c) {
    PlayerControl& p = player<index>(avg);
    std::string item(c.arg);
    std::erase(item, '\r');
    // This must be a reference, because the erase below has to act on the player's own list and
    // not on a copy.
    std::vector<std::string>& items = p.Items();
    auto it = std::find(items.begin(), items.end(), item);
    // One copy goes at a time: two keys become one. Losing an item the player does not have is no
    // error.
    if (it != items.end()) items.erase(it);
    refreshKeys(p);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdQuestText(AVGSystem& avg, const CommandContext& c) {
    avg.log(c.arg);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdRedPanelEffect(AVGSystem& avg, const CommandContext&) {
    // The effect is optional: with no active manager the script simply goes on.
    if (PostEffectManager* effects = PostEffectManager::active()) effects->maybeShowColorEffect();
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdStartFight(AVGSystem& avg, const CommandContext&) {
    avg.setAActive(true);
    avg.setMoveButtonVisible(true);
    avg.qteMode = true;
    hm::log::info("<color=blue>開始QTE戰</color>");
    avg.AddIndexAndHandleOKOrEnd();
}

// Takes back the fight flag and the move button that the start command set.
void cmdEndFight(AVGSystem& avg, const CommandContext&) {
    avg.qteMode = false;
    avg.setMoveButtonVisible(false);
    hm::log::info("<color=blue>結束QTE戰</color>");
    avg.AddIndexAndHandleOKOrEnd();
}

// Components that are no longer alive are passed over, so a removed one counts as absent even
// while it is still listed.
ICheckableEnd* checkableOn(hm::GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* end = dynamic_cast<ICheckableEnd*>(component.get()); end && component->alive()) return end;
    }
    return nullptr;
}

void cmdWaitCheckableEnd(AVGSystem& avg, const CommandContext& c) {
    std::string name(c.arg);
    std::erase(name, '\r');
    hm::GameObject* object = findObject(name);
    if (!object) throw std::invalid_argument(name + " 可結束物件不存在");
    // Both checks come before the input is locked, so a wrong name does not leave the player
    // without input.
    if (!checkableOn(*object)) throw std::invalid_argument(name + " 可結束物件的IHasOnEnd原件不存在");
    avg.hideInputzAndDisableOk();
    hm::Handle<hm::GameObject> watched(object);
    // An object that goes away can never end: the wait gives up and goes on.
    avg.waitUntil(
        [watched] {
            // The component is searched again at each check instead of being kept as a pointer,
            // since it can be removed while its object lives on.
            hm::GameObject* o = watched.get();
            ICheckableEnd* end = o ? checkableOn(*o) : nullptr;
            return !end || end->isEnd();
        },
        avg.resumer([&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); }));
}

[[maybe_unused]] const bool registered = [] {
    bool all = true;
    // This pattern also begins the lines for 玩家0 and 玩家1. The longer patterns have to win there,
    // or the starter would be given an item whose name still contains the player part.
    all &= registerCommand("［獲得物品［", cmdGetItem<-1>);
    all &= registerCommand("［獲得物品［玩家0［", cmdGetItem<0>);
    all &= registerCommand("［獲得物品［玩家1［", cmdGetItem<1>);
    all &= registerCommand("［失去物品［", cmdLoseItem<-1>);
    all &= registerCommand("［失去物品［玩家0［", cmdLoseItem<0>);
    all &= registerCommand("［失去物品［玩家1［", cmdLoseItem<1>);
    all &= registerCommand("［設定男任務目標文字［", cmdQuestText);
    all &= registerCommand("［設定女任務目標文字［", cmdQuestText);
    all &= registerCommand("［設定當下角色任務目標文字［", cmdQuestText);
    all &= registerCommand("［嘗試開啟特效［紅色板分離", cmdRedPanelEffect);
    all &= registerCommand("［開始QTE戰", cmdStartFight);
    all &= registerCommand("［結束QTE戰", cmdEndFight);
    all &= registerCommand("［等待可結束物件［", cmdWaitCheckableEnd);
    return all;
}();

}  // namespace

}  // namespace game::story::world
