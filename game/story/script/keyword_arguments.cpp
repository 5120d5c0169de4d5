/*
 * Supplies the argument rules that lint applies to story commands, and recognises the words of the
 * flow language and of effect-text markup. The rules are written by keyword text, then resolved
 * once to table indexes, so that argumentRule() is a plain array lookup. The lookup array points
 * into the rule list, so both are static and stay unchanged after they are built. The two word
 * tests are separate from the rules and compare against fixed lists.
 */
#include "game/story/script/keyword_arguments.h"

#include <algorithm>

#include "game/story/script/keywords.h"

namespace game::story {

namespace {

// Used as `maxParts` to lift the upper limit, so {1, kFree} asks for at least one part and {0,
// kFree} also accepts none.
constexpr int kFree = -1;
// Bit masks for `objectParts`: part 0 is bit 0 (1), part 1 is bit 1 (2), and both together make 3.
constexpr uint8_t kPart0 = 1, kPart1 = 2, kBoth = 3;

// For keywords that take no argument. Rules keep views of their texts, not copies, so what is
// passed to these helpers must outlive the rules, as string literals do.
ArgumentRule none(std::string_view keyword) {
    return {keyword, 0, 0};
}
// One free text: a key, a label, an item, a path.
ArgumentRule text(std::string_view keyword) {
    return {keyword, 1, kFree};
}
// Takes exactly `parts` parts, since the count serves as both minimum and maximum.
// objects("［呼叫程式［", 2, kPart0) asks for two parts, the first naming a scene object.
ArgumentRule objects(std::string_view keyword, int parts, uint8_t objectParts) {
    return {keyword, parts, parts, objectParts};
}

std::vector<ArgumentRule> buildRules() {
    // These lists are copied into each rule that names them, so they may end with this function;
    // the views inside them point at literals.
    const std::vector<std::string_view> yesNo{"是", "否"};
    const std::vector<std::string_view> onOff{"啟用", "禁用"};
    // A row gives keyword, minimum, maximum, object mask, word part and allowed words, then the
    // leading bracket flag; what is left out takes its default. "［播放［" needs three or four parts,
    // with an object in part 0 and 完成 or 即刻 in part 2. "［進入場景" sets the flag because its text ends
    // before the bracket, which therefore opens the argument. A new keyword needs a row here to
    // get a rule.
    std::vector<ArgumentRule> rules = {
        // An empty face path clears the face.
        {"［立繪［左［", 0, kFree},
        {"［立繪［右［", 0, kFree},
        text("［獲得物品［"),
        text("［獲得物品［玩家0［"),
        text("［獲得物品［玩家1［"),
        text("［失去物品［"),
        text("［失去物品［玩家0［"),
        text("［失去物品［玩家1［"),
        text("［關閉［"),
        text("［開啟［"),
        {"［進入場景", 1, 1, 0, -1, {}, true},
        none("［重載場景"),
        none("［過場景後面向左"),
        none("［過場景後面向右"),
        objects("［呼叫程式［", 2, kPart0),
        {"［設定男任務目標文字［", 0, kFree},
        {"［設定女任務目標文字［", 0, kFree},
        {"［設定當下角色任務目標文字［", 0, kFree},
        none("［遊戲存檔並截圖"),
        {"［設定章節［", 1, 1},
        none("［停止時間"),
        none("［開始時間"),
        none("［全角色回血全滿"),
        none("［當前角色回血全滿"),
        none("［變黑"),
        none("［還原"),
        none("［鏡頭玩家上"),
        none("［鏡頭玩家下"),
        none("［分割螢幕"),
        none("［允許跳過"),
        none("［禁止跳過"),
        {"［播放［", 3, 4, kPart0, 2, {"完成", "即刻"}},
        none("［如果結束"),
        objects("［即時關閉［", 1, kPart0),
        objects("［即時開啟［", 1, kPart0),
        none("［結束此腳本"),
        none("［銷毀此物件"),
        none("［中止所有對話"),
        none("［強制大對話"),
        objects("［設定座標［", 2, kBoth),
        objects("［設定座標X［", 2, kBoth),
        objects("［設定座標Y［", 2, kBoth),
        {"［啟動並設定玩家開始小遊戲1［", 1, kFree, kPart0},
        text("［跳轉到［"),
        text("［標記［"),
        none("［補滿備彈"),
        objects("［重給定攝影機［", 1, kPart0),
        none("［標記進入新遊戲選單"),
        {"［等待(幀)［", 1, 1},
        {"［等待(秒)［", 1, 1},
        {"［預讀場景［", 1, 1},
        objects("［等待狗狗到定點［", 1, kPart0),
        none("［設定狗狗面向左"),
        none("［設定狗狗面向右"),
        none("［狗狗跟隨玩家"),
        {"［設定動畫狀態機［", 3, 4, kPart0, 1, {"觸發", "浮點數", "整數", "布林"}},
        objects("［等待動畫狀態［", 2, kPart0),
        text("［執行流程語言［"),
        {"［AVG執行按鍵檢查［", 1, 1, 0, 0, yesNo},
        {"［允許AVG按下按鍵出現全部文字［", 1, 1, 0, 0, yesNo},
        none("［返回主選單並顯示贊助"),
        none("［返回主選單並顯示章節選擇頁面"),
        {"［關掉聲音［", 2, 2, kPart0, 1, {"並等待", "不等待"}},
        {"［設定背景音樂［", 1, 1},
        {"［漸漸關掉背景音樂", 1, 1, 0, -1, {}, true},
        none("［等待背景音樂漸變"),
        {"［漸漸打開背景音樂", 2, 2, 0, -1, {}, true},
        {"［漸漸關掉後再設定背景音樂［", 2, 2},
        none("［設定背景音樂要Loop"),
        none("［設定背景音樂不Loop"),
        {"［設定背景音量與背景最大音量［", 1, 1},
        {"［同時漸變切換背景音樂［", 2, 2},
        objects("［設小場景BGM［", 2, kPart0),
        none("［顯示廣告並等待結束"),
        none("［存檔至雲端及本地"),
        none("［顯示操作介面"),
        {"［設定Animator元件［", 2, 2, kPart0, 1, onOff},
        objects("［使玩家到X軸定點［", 1, kPart0),
        none("［等待玩家到X軸定點"),
        none("［設定玩家［提燈&疲勞"),
        none("［設定玩家［提燈"),
        none("［設定玩家［疲勞"),
        none("［設定玩家［一般"),
        none("［設定玩家［向前走"),
        none("［設定玩家［倒退走"),
        objects("［設定玩家的小場景［", 1, kPart0),
        none("［嘗試開啟特效［紅色板分離"),
        text("［根據語系讀取語言檔［"),
        none("［允許使用ESC選單"),
        none("［禁止使用ESC選單"),
        none("［禁用Player"),
        none("［啟用Player"),
        objects("［增加［Press Shower［", 1, kPart0),
        none("［清除［Press Shower"),
        objects("［設定攝影機追隨對象［", 1, kPart0),
        {"［設定攝影機速度並去除對玩家速度綁定［", 1, 1},
        none("［設定攝影機為玩家速度"),
        none("［消除攝影機追隨對象"),
        none("［設定攝影機追隨模式［邊緣"),
        none("［設定攝影機追隨模式［中心"),
        none("［設定攝影機目標為玩家"),
        none("［開啟攝影機X追隨"),
        none("［關閉攝影機X追隨"),
        none("［開啟攝影機Y追隨"),
        none("［關閉攝影機Y追隨"),
        none("［清空並建立場景列表快取"),
        {"［打印除錯文字［", 0, kFree},
        none("［當結束"),
        objects("［等待動畫到底［", 1, kPart0),
        objects("［紀錄狀態機Clip［", 1, kPart0),
        none("［還原狀態機Clip"),
        none("［清空紀錄狀態機Clip"),
        objects("［設定NPC目標［", 2, kBoth),
        objects("［設定NPC行走速度［", 2, kPart0),
        objects("［設定NPC行走動畫速度［", 2, kPart0),
        objects("［設定NPC站立動畫速度［", 2, kPart0),
        objects("［等待NPC抵達［", 1, kPart0),
        {"［設定NPCBasic元件［", 2, 2, kPart0, 1, onOff},
        objects("［改變動畫播放速度［", 2, kPart0),
        none("［開始QTE戰"),
        none("［結束QTE戰"),
        objects("［等待可結束物件［", 1, kPart0),
    };
    return rules;
}

const std::vector<const ArgumentRule*>& rulesByKeyword() {
    // Must be static and come before `byKeyword`, which stores addresses of its elements. Adding
    // to this vector later could move them and leave those pointers dangling.
    static const std::vector<ArgumentRule> rules = buildRules();
    static const std::vector<const ArgumentRule*> byKeyword = [] {
        // One slot for each keyword in the table; a slot still null at the end means that the
        // keyword has no rule.
        std::vector<const ArgumentRule*> out(keywordTable().size(), nullptr);
        for (const ArgumentRule& rule : rules) {
            int index = keywordIndex(rule.keyword);
            // A rule whose text is not in the table is dropped without notice, so the spelling
            // must match exactly. If two rules share a text, the later one wins.
            if (index >= 0) out[static_cast<size_t>(index)] = &rule;
        }
        return out;
    }();
    return byKeyword;
}

}  // namespace

const ArgumentRule* argumentRule(int keyword) {
    const auto& rules = rulesByKeyword();
    // Accepts any number: the -1 that LineInfo holds for a line that is no command gives null, as
    // does an index past the table. The pointer returned otherwise stays valid until the program's
    // statics are destroyed.
    if (keyword < 0 || static_cast<size_t>(keyword) >= rules.size()) return nullptr;
    return rules[static_cast<size_t>(keyword)];
}

// Matches whole words and respects case: "play-BGM" is a command word, "play-bgm" is not.
bool isFlowCommandWord(std::string_view word) {
    static constexpr std::string_view words[] = {"idle",      "wait",     "open",       "close",
                                                 "enable",    "disable",  "call-self",  "call-up",
                                                 "call-down", "play-BGM", "play-sound", "go"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool isMarkupWord(std::string_view word) {
    static constexpr std::string_view exact[] = {
        "white",       "red",        "green",       "blue",         "black",       "yellow",
        "b",           "i",          "jump",        "reset-jump",   "reset-color", "reset-font",
        "reset-style", "reset-size", "reset-speed", "reset-secret", "break",       "new-line"};
    static constexpr std::string_view prefixes[] = {"size-",  "color-", "font-", "speed-", "secret-",
                                                    "sound-", "bgm-",   "code-", "image-", "wait-"};
    // Fixed words must match in full, so "red" passes and "reddish" does not.
    if (std::find(std::begin(exact), std::end(exact), word) != std::end(exact)) return true;
    // For the open-ended words just the start is tested: "size-30" passes, and so does "size-"
    // with nothing or something else after it. Checking the value is left to the caller.
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](std::string_view prefix) { return word.starts_with(prefix); });
}

}  // namespace game::story
