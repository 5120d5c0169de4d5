#include "game/story/commands_dialogue.h"

#include <stdexcept>

#include "game/story/avg_system.h"
#include "game/story/script/story_text.h"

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
    std::vector<std::string> options;
    for (const std::string& item : splitAt(parts[3], kBar)) options.push_back(translated(avg, item));
    avg.openChoice(translated(avg, parts[2]), std::move(options));
}

}  // namespace game::story
