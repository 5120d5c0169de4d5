/*
 * Carries out the script commands that change stored data, branch, wait, call out or end the
 * story. A handler gets the runner and its parsed line, does its work, and normally finishes with
 * AddIndexAndHandleOKOrEnd, which moves the script on. The exceptions hand progress to something
 * else: a wait, a jump, End, or the callback of cmdWhenEnd. Handlers meet through the DataCenter
 * tables and avg.Index, so a switch or number set on one line can decide a later condition. A
 * malformed line throws before the handler advances the script.
 */
#include "game/story/commands_control.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/world.h"
#include "game/level/scene_lookup.h"
#include "game/persistence/data_center.h"
#include "game/story/avg_system.h"
#include "game/story/flow/flow.h"
#include "game/story/script/story_text.h"
#include "game/story/script_message.h"

namespace game::story {

namespace {
std::vector<std::string> partsOf(const CommandContext& c) {
    return splitAt(c.arg, kBracket);
}

// The count covers only what follows the command word: a number line shows four fields in its
// usage text but needs three parts here.
void need(const std::vector<std::string>& parts, size_t count, std::string_view usage) {
    if (parts.size() < count) throw std::invalid_argument("參數不足，格式應為 " + std::string(usage));
}

// Equality is exact float equality, which suits whole numbers such as counters and choice numbers.
// An unknown operator throws rather than reading as false.
bool compare(float a, std::string_view op, float b) {
    if (op == "等於") return a == b;
    if (op == "大於") return a > b;
    if (op == "小於") return a < b;
    if (op == "大於等於") return a >= b;
    if (op == "小於等於") return a <= b;
    throw std::invalid_argument("錯誤的AVG判斷式!");
}

// The circuit game is looked up by its registered type name, so this needs no include of it.
bool circuitGameExists() {
    bool found = false;
    // The callback returns true to be given the next object, so an inactive object is passed over
    // and the search stops at the first live match.
    GameManagerLookup::forEachInSearchOrder([&](hm::GameObject& object) {
        if (!object.activeInHierarchy()) return true;
        for (const auto& component : object.components()) {
            if (component->alive() && component->type().name == "SmallGame1_ConnectedCircuit") found = true;
        }
        return !found;
    });
    return found;
}

// The two questions about the game being open are answered before the result is read, because that
// read adds the key with 0 when it is absent. A result of 0 matches none of the four outcomes, so
// they are all false until one is stored.
bool circuitCondition(std::string_view word) {
    if (word == "打開") return circuitGameExists();
    if (word == "沒有打開") return !circuitGameExists();
    float result = DataCenter::getOrAdd0FromFloatTable("SmallGame1_ConnectedCircuit.result");
    if (word == "成功") return result == 1;
    if (word == "失敗") return result == 2;
    if (word == "受傷中斷") return result == 3;
    if (word == "玩家中斷") return result == 4;
    throw std::invalid_argument("錯誤的AVG接電路選項!");
}

// The index counts from 0, so the script's player 1 is index 0. A script with no controlling
// player throws, since answering false would wrongly suggest that the other player started it.
int starterIndex(const AVGSystem& avg) {
    AvgPlayer* player = avg.NowPlayerControlTarget();
    if (!player) throw std::invalid_argument("此腳本不是由玩家觸發，無法判斷是哪位玩家");
    return player->avgPlayerIndex();
}
}  // namespace

void cmdSwitchOn(AVGSystem& avg, const CommandContext& c) {
    DataCenter::setOrAddValueForBoolTable(c.arg, true);
    avg.log(std::string(c.arg) + "->開啟");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdSwitchOff(AVGSystem& avg, const CommandContext& c) {
    DataCenter::setOrAddValueForBoolTable(c.arg, false);
    avg.log(std::string(c.arg) + "->關閉");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdNumber(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    need(parts, 3, "［數值［名稱［運算［值");
    const std::string& key = parts[0];
    const std::string& op = parts[1];
    // Creates the entry when it is new, so that the at() below finds it. The operand is read
    // before the reference is taken, so no other table lookup happens while the reference is held.
    // With 10 stored, "減" and 3 leave 7; a new key with the same line goes from 0 to -3.
    DataCenter::getOrAdd0FromFloatTable(key);
    float v = AVGSystem::GetValueOrDataValue(parts[2]);
    float& value = DataCenter::GlobalDataFloatTable.at(key);
    if (op == "加") {
        value = value + v;
    } else if (op == "減") {
        value = value - v;
    } else if (op == "乘") {
        value = v * value;
    } else if (op == "除") {
        value = value / v;
    } else if (op == "設定") {
        value = v;
    }
    avg.AddIndexAndHandleOKOrEnd();
}

bool evaluateCondition(const AVGSystem& avg, const std::vector<std::string>& parts) {
    const std::string& kind = parts[0];
    // Checked access for the kinds that need one more part: a short line becomes a script error
    // naming the kind instead of an out-of-range read.
    auto part = [&](size_t i) -> const std::string& {
        if (i >= parts.size()) throw std::invalid_argument("「" + kind + "」條件的參數不足");
        return parts[i];
    };
    if (kind == "分身")
        return AVGSystem::hooks().firstPlayerSeparated && AVGSystem::hooks().firstPlayerSeparated();
    if (kind == "玩家1觸發") return starterIndex(avg) == 0;
    if (kind == "玩家2觸發") return starterIndex(avg) == 1;
    if (kind == "數值") {
        // Four parts here, because the kind itself is parts[0].
        need(parts, 4, "［如果［數值［a［比較［b");
        float a = AVGSystem::GetValueOrDataValue(parts[1]);
        float b = AVGSystem::GetValueOrDataValue(parts[3]);
        return compare(a, parts[2], b);
    }
    if (kind == "遊戲物件") return GameManagerLookup::QIVFind(part(1)) != nullptr;
    // The choice is compared as a number, and the operand may be a literal or the name of a stored
    // value. Before any choice is stored it reads as 0.
    if (kind == "選擇") {
        float chosen = DataCenter::getOrAdd0FromFloatTable("系統-選擇");
        return chosen == AVGSystem::GetValueOrDataValue(part(1));
    }
    if (kind == "接電路小遊戲") return circuitCondition(part(1));
    if (kind == "開關") {
        // Unlike the number table reads, this lookup does not add the missing key. A missing
        // switch counts as off, so a condition ending in "關閉：" holds for it.
        if (const bool* value = DataCenter::GlobalDataBoolTable.find(part(1))) return *value;
        const_cast<AVGSystem&>(avg).log("找不到[" + part(1) + "]所以自動判定為false");
        return false;
    }
    // Any other word is taken as an object's name. An object named like one of the kinds above can
    // therefore be tested only through "遊戲物件".
    return GameManagerLookup::QIVFind(kind) != nullptr;
}

// The last part alone decides negation; evaluateCondition knows nothing of it. The block runs when
// the two differ: a switch that is off gives false, and with "關閉：" false != true enters the block.
void cmdIf(AVGSystem& avg, const CommandContext& c) {
    auto parts = partsOf(c);
    const std::string& kind = parts[0];
    const bool negated = parts.back() == "關閉：" || parts.back() == "不成立：";
    auto evaluate = [&] { return evaluateCondition(avg, parts); };
    // A hook receives the evaluation as a callable, so it may run it, change its answer or decide
    // without it.
    const bool holds = avg.conditionHook ? avg.conditionHook(parts, evaluate) : evaluate();
    if (holds != negated) {
        avg.log(kind + (negated ? "目前為關閉或不存在，進行AVG" : "目前為打開，進行AVG"));
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.log(kind + "跳過AVG");
    int depth = 1;
    while (true) {
        avg.Index += 1;
        if (avg.Index >= static_cast<int>(avg.linez.size())) {
            avg.End();
            return;
        }
        const std::string& line = avg.linez[static_cast<size_t>(avg.Index)];
        // Must be tested before the opening form, whose text is a prefix of this one; the other
        // way round, every end line would deepen the nesting.
        if (line.starts_with("［如果結束")) {
            if (--depth == 0) {
                avg.AddIndexAndHandleOKOrEnd();
                return;
            }
        } else if (line.starts_with("［如果")) {
            ++depth;
        }
    }
}

void cmdNothing(AVGSystem& avg, const CommandContext&) {
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdJump(AVGSystem& avg, const CommandContext& c) {
    int at = avg.findLine("［標記［" + std::string(c.arg));
    if (at < 0) {
        avg.log("找不到標記[" + std::string(c.arg) + "]，繼續執行下一行");
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    avg.jumpToLine(at);
}

void cmdComment(AVGSystem& avg, const CommandContext& c) {
    avg.log(c.line);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdWaitFrames(AVGSystem& avg, const CommandContext& c) {
    float value = AVGSystem::GetValueOrDataValue(c.arg);
    // Casting a float outside int's range is undefined, so the value is limited first, and NaN or
    // infinity becomes 0. Fractions are cut: 2.9 waits 2 frames.
    int frames = std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e9f, 1e9f)) : 0;
    avg.hideInputzAndDisableOk();
    avg.waitFrame(frames, [&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); });
}

void cmdWaitSeconds(AVGSystem& avg, const CommandContext& c) {
    float seconds = AVGSystem::GetValueOrDataValue(c.arg);
    // Checked before the input is hidden, so a rejected line leaves the dialogue's input as it
    // was.
    if (std::isnan(seconds)) throw std::invalid_argument("等待的秒數不是數字");
    avg.hideInputzAndDisableOk();
    avg.waitGameSeconds(seconds);
}

void cmdEndScript(AVGSystem& avg, const CommandContext&) {
    // Puts the index past the last line before ending, the same position as when a skipped
    // condition runs off the end.
    avg.Index = static_cast<int>(avg.linez.size());
    avg.End();
}

void cmdDestroyCaller(AVGSystem& avg, const CommandContext&) {
    // The caller is held by a handle and may already be gone; that is only logged, and the script
    // goes on either way.
    if (hm::GameObject* caller = avg.callObject.get()) {
        avg.world().destroy(caller);
    } else {
        avg.log("無法銷毀，因為叫用物件不存在。");
    }
    avg.AddIndexAndHandleOKOrEnd();
}

// The line is logged before it is checked, so a failing call still shows its text. The message
// goes to the named object itself, and a missing object throws.
void cmdCallMethod(AVGSystem& avg, const CommandContext& c) {
    avg.log(c.arg);
    auto parts = partsOf(c);
    need(parts, 2, "［呼叫程式［物件［方法");
    hm::GameObject* target = GameManagerLookup::QIVFind(parts[0]);
    if (!target) throw std::invalid_argument("找不到物件[" + parts[0] + "]");
    sendScriptMessage(*target, parts[1], MessageReach::Self, true);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFlow(AVGSystem& avg, const CommandContext& c) {
    avg.log("flow:" + std::string(c.arg));
    flow::StartFlow(std::string(c.arg));
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdDebugText(AVGSystem& avg, const CommandContext& c) {
    avg.log(c.arg);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdWhenEnd(AVGSystem& avg, const CommandContext&) {
    avg.log("當結束");
    if (avg.onWhenEnd) {
        // Called through a copy, because the callback may replace or clear onWhenEnd while it
        // runs, which would destroy the function being executed. The index is not advanced here:
        // moving on is left to the callback.
        auto then = avg.onWhenEnd;
        then();
        return;
    }
    avg.log("<color=red>警告:當結束沒有回撥訊息，將直接進行下一步</color>");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdAllowSkip(AVGSystem& avg, const CommandContext&) {
    avg.AllowSkip = true;
    avg.log("允許跳過");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdForbidSkip(AVGSystem& avg, const CommandContext&) {
    avg.AllowSkip = false;
    avg.log("禁止跳過");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdAllowEsc(AVGSystem& avg, const CommandContext&) {
    avg.allowESC = true;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdForbidEsc(AVGSystem& avg, const CommandContext&) {
    avg.allowESC = false;
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdShowMoveButtons(AVGSystem& avg, const CommandContext&) {
    avg.setMoveButtonVisible(true);
    avg.AddIndexAndHandleOKOrEnd();
}

}  // namespace game::story
