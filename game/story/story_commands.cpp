#include "game/story/story_commands.h"

#include <vector>

#include "engine/core/log.h"
#include "game/scenes/story/story_scene_commands.h"
#include "game/story/commands_control.h"
#include "game/story/commands_dialogue.h"
#include "game/story/script/keywords.h"

namespace game::story {

namespace {
struct CommandEntry {
    std::string_view keyword;
    CommandHandler handler;
};

// Adding a command is one entry here; keywords without an entry are recognised and skipped.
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
    {"-", cmdLanguageLine},
    {"［選項［", cmdChoice},
    {"［預讀場景［", cmdPreloadScene},
    {"［進入場景", cmdEnterScene},
    {"［重載場景", cmdReloadScene},
    {"［過場景後面向左", cmdFaceLeftAfterScene},
    {"［過場景後面向右", cmdFaceRightAfterScene},
    {"［標記進入新遊戲選單", cmdMarkNewGameMenu},
    {"［返回主選單並顯示章節選擇頁面", cmdMenuWithChapters},
    {"［返回主選單並顯示贊助", cmdMenuWithSponsor},
    {"［遊戲存檔並截圖", cmdSaveWithScreenshot},
    {"［設定章節［", cmdSetChapter},
    {"［存檔至雲端及本地", cmdSaveCloudAndLocal},
    {"［停止時間", cmdStopTime},
    {"［開始時間", cmdStartTime},
    {"［顯示廣告並等待結束", cmdShowAd},
    {"［變黑", cmdFadeToBlack},
    {"［還原", cmdFadeToClear},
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
    std::vector<CommandHandler> handlers(keywordTable().size(), nullptr);
    for (const CommandEntry& entry : kCommands) {
        int index = keywordIndex(entry.keyword);
        if (index < 0) {
            hm::log::error("story command table names an unknown keyword: " + std::string(entry.keyword));
            continue;
        }
        handlers[static_cast<size_t>(index)] = entry.handler;
    }
    return handlers;
}
}  // namespace

CommandHandler commandHandler(int keyword) {
    static const std::vector<CommandHandler> handlers = buildHandlers();
    if (keyword < 0 || static_cast<size_t>(keyword) >= handlers.size()) return nullptr;
    return handlers[static_cast<size_t>(keyword)];
}

}  // namespace game::story
