#include "game/story/commands_dialogue.h"

#include <optional>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "game/level/game_system.h"
#include "game/level/scene_lookup.h"
#include "game/story/avg_system.h"
#include "game/story/dialogue_input.h"
#include "game/story/many_avg_manager.h"
#include "game/story/script/story_text.h"
#include "game/story/story_language.h"

namespace game::story {

namespace {
// A "-" item stands for a text of the language dictionary.
std::string translated(const AVGSystem& avg, const std::string& item) {
    if (!item.starts_with("-")) return item;
    auto it = avg.languageDictionary.find(item.substr(1));
    if (it == avg.languageDictionary.end()) throw std::invalid_argument(item.substr(1) + "不存在!");
    return it->second;
}
}  // namespace

void cmdLanguageLine(AVGSystem& avg, const CommandContext& c) {
    std::string key = c.line.substr(1);
    auto it = avg.languageDictionary.find(key);
    // A missing key would leave nothing to confirm: thrown, so the line is logged and skipped.
    if (it == avg.languageDictionary.end()) throw std::invalid_argument(key + "不存在!");
    avg.log("lang-Script::" + it->second);
    avg.outputText(it->second, key);
}

void cmdChoice(AVGSystem& avg, const CommandContext& c) {
    auto parts = splitAt(c.line, kBracket);
    if (parts.size() < 4) throw std::invalid_argument("參數不足，格式應為 ［選項［問題［選項1｜選項2");
    // Every text part and list item may stand for a language text.
    for (size_t i = 2; i < parts.size(); ++i) {
        if (i == 5) continue;
        std::vector<std::string> items;
        for (const std::string& item : splitAt(parts[i], kBar)) items.push_back(translated(avg, item));
        std::string joined;
        for (size_t k = 0; k < items.size(); ++k) joined += (k ? std::string(kBar) : "") + items[k];
        parts[i] = joined;
    }
    avg.iniChoosez(parts);
}

}  // namespace game::story

namespace game::story {

namespace {
constexpr std::string_view kLanguageFolder = "story/lang-file/";

// One plain path part: a language file names a file, it does not walk folders.
bool plainPart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('\\') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

bool yesNo(AVGSystem& avg, std::string_view word, bool& out) {
    if (word == "是") {
        out = true;
    } else if (word == "否") {
        out = false;
    } else {
        avg.log("<color=red>參數錯誤!</color>");
        return false;
    }
    return true;
}
}  // namespace

void cmdFaceLeft(AVGSystem& avg, const CommandContext& c) {
    avg.setFace(true, std::string(c.arg));
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdFaceRight(AVGSystem& avg, const CommandContext& c) {
    avg.setFace(false, std::string(c.arg));
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdLoadLanguageFile(AVGSystem& avg, const CommandContext& c) {
    std::string file(c.arg);
    if (file == "（自動填入）") {
        file = std::to_string(AVGSystem::sceneChapter()) + "-lang/" + avg.Story->name + "-lang";
    }
    std::string language = StoryLanguage::shortName();
    bool safe = plainPart(language);
    for (const std::string& part : splitAt(file, "/")) safe = safe && plainPart(part);
    std::string address = std::string(kLanguageFolder) + language + "/" + file + ".txt";
    avg.log("讀取:" + address);
    // The display ignores the confirm while a file loads.
    QIVEffectTextScript1& display = avg.textScript();
    display.loading = true;
    std::optional<std::string> text = safe ? hm::Assets::main().readText(address) : std::nullopt;
    display.loading = false;
    // A missing file must not hold the script on this line for good: the lines that need it report
    // their missing keys.
    if (!text) {
        avg.logError("讀取語言檔失敗:" + address);
        avg.AddIndexAndHandleOKOrEnd();
        return;
    }
    parseLanguageFile(*text, avg.languageDictionary, [&](const std::string& key) {
        avg.log("<color=\"red\">重複的KEY值:" + key + "</color>");
    });
    avg.log("載入語言檔成功:" + file +
            ",langLinez.Length:" + std::to_string(splitStoryLines(*text, false).size()));
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdWaitKey(AVGSystem& avg, const CommandContext& c) {
    auto parts = splitAt(c.line, kBracket);
    if (parts.size() < 3) throw std::invalid_argument("參數不足，格式應為 ［等待［按鍵");
    const std::string& word = parts[2];
    if (parts.size() < 4) {
        if (word == "攝影機移動") {
            // From the next frame on, until the story camera stands still.
            avg.hideInputzAndDisableOk();
            avg.waitFrame(1, avg.resumer([&avg] {
                avg.waitUntil(
                    [] {
                        const auto& moving = GameSystem::hooks().storyCameraMoving;
                        return !moving || !moving();
                    },
                    avg.resumer([&avg] { avg.OkToNextAndOpenAllChildAndAddIndexAndHandleOKOrEnd(); }));
            }));
            return;
        }
        avg.waitKey(DialogueKeys::entryFor(word));
        return;
    }
    if (parts[3] == "直接判定：") {
        avg.startKeyCheck(DialogueKeys::entryFor(word), std::nullopt);
    } else {
        avg.startKeyCheck(DialogueKeys::entryFor(word), AVGSystem::GetValueOrDataValue(parts[3]));
    }
}

void cmdRunKeyCheck(AVGSystem& avg, const CommandContext& c) {
    bool run = avg.running;
    yesNo(avg, c.arg, run);
    avg.running = run;
    // "否" halts the runner on this line; it goes on only when started again or ended.
    if (avg.running) avg.AddIndexAndHandleOKOrEnd();
}

void cmdAllowShowAllWord(AVGSystem& avg, const CommandContext& c) {
    yesNo(avg, c.arg, avg.allowShowAllWord);
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdAddPressShower(AVGSystem& avg, const CommandContext& c) {
    std::string name(c.arg);
    std::erase(name, '\r');
    hm::GameObject* found = GameManagerLookup::QIVFind(name);
    avg.pressShower = hm::Handle<hm::GameObject>(found);
    if (!found) avg.log("PressShower未設定成功");
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdClearPressShower(AVGSystem& avg, const CommandContext&) {
    avg.pressShower.reset();
    avg.AddIndexAndHandleOKOrEnd();
}

namespace {
void endSmallDialogues() {
    if (ManyAvgManager* manager = ManyAvgManager::active()) {
        for (int player : {0, 1}) {
            if (AVGSystem* small = manager->GetAVG(player)) small->End();
        }
    }
}
}  // namespace

void cmdEndSmallDialogues(AVGSystem& avg, const CommandContext&) {
    endSmallDialogues();
    avg.AddIndexAndHandleOKOrEnd();
}

void cmdForceBigDialogue(AVGSystem& avg, const CommandContext&) {
    // Locked after the small dialogues end, since their ends hand their players back.
    endSmallDialogues();
    AVGSystem::setAllPlayersControllable(false);
    avg.AddIndexAndHandleOKOrEnd();
}

}  // namespace game::story
