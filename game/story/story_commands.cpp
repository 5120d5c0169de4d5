/*
 * Connects the keywords of the story language to the functions that run them. The entries are
 * listed by keyword text and resolved once into a vector that runs parallel to keywordTable(), so
 * a lookup at run time is a plain index. registerCommand writes into that same vector and
 * commandHandler reads from it. A null slot stands for a keyword that is recognised but has no
 * handler.
 */
#include "game/story/story_commands.h"

#include <vector>

#include "engine/core/log.h"
#include "game/story/commands_control.h"
#include "game/story/commands_dialogue.h"
#include "game/story/script/keywords.h"

namespace game::story {

namespace {
struct CommandEntry {
    std::string_view keyword;
    CommandHandler handler;
};

// Adding a command of the runner is one entry here; other modules add theirs with registerCommand.
// Keywords without a handler are recognised and skipped.
constexpr CommandEntry kCommands[] = {
    {"［開啟［", cmdSwitchOn},
    {"［關閉［", cmdSwitchOff},
    {"［數值［", cmdNumber},
    {"［如果［", cmdIf},
    {"［如果結束", cmdNothing},
    {"［標記［", cmdNothing},
    {"［跳轉到［", cmdJump},
    {"［註解＃", cmdComment},
    {"＃", cmdComment},
    {"［等待(幀)［", cmdWaitFrames},
    {"［等待(秒)［", cmdWaitSeconds},
    {"［結束此腳本", cmdEndScript},
    {"［銷毀此物件", cmdDestroyCaller},
    {"［呼叫程式［", cmdCallMethod},
    {"［執行流程語言［", cmdFlow},
    {"［打印除錯文字［", cmdDebugText},
    {"［當結束", cmdWhenEnd},
    {"［允許跳過", cmdAllowSkip},
    {"［禁止跳過", cmdForbidSkip},
    {"［允許使用ESC選單", cmdAllowEsc},
    {"［禁止使用ESC選單", cmdForbidEsc},
    {"［顯示操作介面", cmdShowMoveButtons},
    {"-", cmdLanguageLine},
    {"［選項［", cmdChoice},
    {"［立繪［左［", cmdFaceLeft},
    {"［立繪［右［", cmdFaceRight},
    {"［根據語系讀取語言檔［", cmdLoadLanguageFile},
    {"［等待［", cmdWaitKey},
    {"［AVG執行按鍵檢查［", cmdRunKeyCheck},
    {"［允許AVG按下按鍵出現全部文字［", cmdAllowShowAllWord},
    {"［增加［Press Shower［", cmdAddPressShower},
    {"［清除［Press Shower", cmdClearPressShower},
    {"［中止所有對話", cmdEndSmallDialogues},
    {"［強制大對話", cmdForceBigDialogue},
};

std::vector<CommandHandler> buildHandlers() {
    // One slot for each keyword, null until an entry fills it. The size must match keywordTable(),
    // because keyword indexes are used on it directly.
    std::vector<CommandHandler> handlers(keywordTable().size(), nullptr);
    for (const CommandEntry& entry : kCommands) {
        int index = keywordIndex(entry.keyword);
        // An entry whose text is not in the keyword table is logged and left out; the others still
        // load.
        if (index < 0) {
            hm::log::error("story command table names an unknown keyword: " + std::string(entry.keyword));
            continue;
        }
        handlers[static_cast<size_t>(index)] = entry.handler;
    }
    return handlers;
}

std::vector<CommandHandler>& handlers() {
    // Built on the first call, so a registerCommand call from another file's static initialiser
    // finds the table filled, whatever order the files are initialised in.
    static std::vector<CommandHandler> table = buildHandlers();
    return table;
}
}  // namespace

bool registerCommand(std::string_view keyword, CommandHandler handler) {
    int index = keywordIndex(keyword);
    if (index < 0) {
        hm::log::error("a story command was registered for an unknown keyword: " + std::string(keyword));
        return false;
    }
    // Replaces whatever the slot held, a built-in handler included, so the last registration for a
    // keyword wins.
    handlers()[static_cast<size_t>(index)] = handler;
    return true;
}

CommandHandler commandHandler(int keyword) {
    const auto& table = handlers();
    // An index outside the table gets the same null as a keyword without a handler, so callers
    // need one test for both.
    if (keyword < 0 || static_cast<size_t>(keyword) >= table.size()) return nullptr;
    return table[static_cast<size_t>(keyword)];
}

}  // namespace game::story
