/*
 * Turns script lines into changes on a companion and then moves the script on. A handler splits
 * its argument, finds the figure and sets fields; the walking itself happens later, in the
 * companion's own update. Plain commands advance the script at once, while the two waits close the
 * dialogue and leave a resumer that advances it on arrival. A missing figure throws and so
 * abandons the line, but a missing dog is only logged and the script goes on.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/player/companions/lucy.h"
#include "game/player/companions/npc_basic.h"
#include "game/story/avg_system.h"
#include "game/story/script/story_text.h"
#include "game/story/story_commands.h"

// The story commands of the dog 小灰 and of the figures that walk with NPCBasic.
namespace game::story {

namespace {

// The carriage return of a script with Windows line ends would stick to the last part, and a name
// such as "A\r" would match no object.
std::vector<std::string> partsOf(const CommandContext& c) {
    std::string arg(c.arg);
    std::erase(arg, '\r');
    return splitAt(arg, kBracket);
}

// A missing character or component is an error that abandons the line.
NPCBasic& npcOf(const std::string& name) {
    hm::GameObject* object = GameManager::QIVFind(name);
    if (!object) throw std::invalid_argument(name + " 遊戲物件不存在");
    NPCBasic* npc = object->getComponent<NPCBasic>();
    if (!npc) throw std::invalid_argument(name + " 沒有掛NPCBasic元件");
    return *npc;
}

// count is a minimum: further parts are returned too, and the handlers here ignore them. The usage
// text goes into the error so the script's writer sees the expected form.
std::vector<std::string> need(const CommandContext& c, size_t count, const char* usage) {
    std::vector<std::string> parts = partsOf(c);
    if (parts.size() < count) throw std::invalid_argument(std::string("參數不足，格式應為 ") + usage);
    return parts;
}

void cmdNpcTarget(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 2, "［設定NPC目標［角色［目標");
    NPCBasic& npc = npcOf(parts[0]);
    // Both objects are looked up before anything is changed, so a wrong name leaves the figure's
    // target and the dialogue as they were.
    hm::GameObject* target = GameManager::QIVFind(parts[1]);
    if (!target) throw std::invalid_argument(parts[1] + " （目標）遊戲物件不存在");
    npc.moveTarget = hm::Handle<hm::GameObject>(target);
    // The dialogue stays closed until a following wait reopens it.
    avg.hideInputzAndDisableOk();
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdNpcSpeed(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 2, "［設定NPC行走速度［角色［數值");
    npcOf(parts[0]).speed = AVGSystem::GetValueOrDataValue(parts[1]);
    avg.AddIndexAndHandleOKOrEnd();
}

// Takes effect on the figure's next walking step, because NPCBasic::update copies the value to the
// animator each time it walks.
void cmdNpcWalkAnimationSpeed(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 2, "［設定NPC行走動畫速度［角色［數值");
    npcOf(parts[0]).walkAnimationSpeed = AVGSystem::GetValueOrDataValue(parts[1]);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdNpcStandAnimationSpeed(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 2, "［設定NPC站立動畫速度［角色［數值");
    npcOf(parts[0]).standAnimationSpeed = AVGSystem::GetValueOrDataValue(parts[1]);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdWaitNpc(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 1, "［等待NPC抵達［角色");
    NPCBasic& npc = npcOf(parts[0]);
    avg.hideInputzAndDisableOk();
    // The wait can outlast both objects, so the callbacks hold handles and not the references. A
    // figure already at its target satisfies the condition from the first check.
    hm::Handle<NPCBasic> watched(&npc);
    hm::Handle<AVGSystem> runner(&avg);
    // A figure removed while it walks counts as arrived, so the script never waits for nothing.
    avg.waitUntil([watched] { return !watched || watched->isArrivedTarget(); }, avg.resumer([runner] {
        if (AVGSystem* a = runner.get()) a->OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd();
    }));
}

void cmdNpcEnabled(AVGSystem& avg, const CommandContext& c) {
    auto parts = need(c, 2, "［設定NPCBasic元件［角色［啟用或關閉");
    // Only the exact word 啟用 enables the component; any other text, a misspelling included,
    // disables it.
    npcOf(parts[0]).setEnabled(parts[1] == "啟用");
    avg.AddIndexAndHandleOKOrEnd();
}

Lucy* dogOrSay(AVGSystem& avg) {
    Lucy* dog = Lucy::active();
    if (!dog) avg.log("<color=red>沒狗</color>");
    return dog;
}

void cmdWaitDog(AVGSystem& avg, const CommandContext& c) {
    Lucy* dog = dogOrSay(avg);
    // Checked before the arguments, so in a scene without a dog even a line that lacks its
    // argument is passed over and not thrown out.
    if (!dog) {
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    auto parts = need(c, 1, "［等待狗狗到定點［物件");
    hm::GameObject* place = GameManager::QIVFind(parts[0]);
    if (!place) {
        avg.logError(parts[0] + " 遊戲物件不存在");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    // Setting these two is enough to send her off: Lucy::lateUpdate walks her there and makes the
    // call set below.
    dog->Target = hm::Handle<hm::GameObject>(place);
    dog->mode = Lucy::Mode::target;
    avg.log("等待狗狗開始到:" + parts[0]);
    avg.canNotOkToNext = true;
    avg.SetAllChildWithoutChooseActive(false);
    avg.setAActive(false);
    // The dog keeps no pointer to the runner: a handle and the run's own resumer, and the line it was
    // sent on, so a script that ended or moved on, or a runner that went, is never advanced by her. A dog
    // taken away before she arrives lets the script go on.
    hm::Handle<AVGSystem> runner(&avg);
    hm::Handle<Lucy> self(dog);
    const int line = avg.Index;
    auto goOn = [runner, line](const char* said) {
        AVGSystem* a = runner.get();
        if (!a || a->Index != line) return;
        a->log(said);
        a->setAActive(true);
        a->canNotOkToNext = false;
        a->AddIndexAndHandleOKOrEnd();
    };
    dog->onMoveToTargetOnce = avg.resumer([self, goOn] {
        // She is stopped and her callback cleared before the script goes on, since the following
        // lines may run within goOn and give her a new mode or a new wait, which a later reset
        // would wipe out. Clearing the callback from inside itself works because lateUpdate runs a
        // copy.
        if (Lucy* d = self.get()) {
            d->mode = Lucy::Mode::stop;
            d->onMoveToTargetOnce = nullptr;
        }
        goOn("狗到了");
    });
    avg.waitUntil([self] { return !self; }, avg.resumer([goOn] { goOn("<color=red>沒狗</color>"); }));
}

// The facing lasts until she next walks, when walkTowards turns her to her goal.
void cmdDogFace(AVGSystem& avg, float side, const char* said) {
    if (Lucy* dog = dogOrSay(avg)) {
        avg.log(said);
        dog->faceTo(side);
    }
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdDogFaceLeft(AVGSystem& avg, const CommandContext&) {
    cmdDogFace(avg, -1, "設定狗狗面向左");
}

void cmdDogFaceRight(AVGSystem& avg, const CommandContext&) {
    cmdDogFace(avg, 1, "設定狗狗面向右");
}

// Also releases her from the stop mode in which a finished cmdWaitDog leaves her.
void cmdDogFollow(AVGSystem& avg, const CommandContext&) {
    if (Lucy* dog = dogOrSay(avg)) {
        avg.log("狗狗跟隨玩家");
        dog->mode = Lucy::Mode::follow;
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// The initialiser of this constant does the registering, so the commands are known without anyone
// calling into this code.
[[maybe_unused]] const bool registered = [] {
    struct Entry {
        std::string_view keyword;
        CommandHandler handler;
    };
    const Entry commands[] = {
        {"［設定NPC目標［", cmdNpcTarget},
        {"［設定NPC行走速度［", cmdNpcSpeed},
        {"［設定NPC行走動畫速度［", cmdNpcWalkAnimationSpeed},
        {"［設定NPC站立動畫速度［", cmdNpcStandAnimationSpeed},
        {"［等待NPC抵達［", cmdWaitNpc},
        {"［設定NPCBasic元件［", cmdNpcEnabled},
        {"［等待狗狗到定點［", cmdWaitDog},
        {"［設定狗狗面向左", cmdDogFaceLeft},
        {"［設定狗狗面向右", cmdDogFaceRight},
        {"［狗狗跟隨玩家", cmdDogFollow},
    };
    bool all = true;
    // &= calls registerCommand for each entry even after one has failed, where a short-circuiting
    // && would skip the rest.
    for (const Entry& entry : commands) all &= registerCommand(entry.keyword, entry.handler);
    return all;
}();

}  // namespace

}  // namespace game::story
