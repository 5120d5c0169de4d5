/*
 * Keeps one current language for the whole program and derives from it the folder in which texts,
 * menus and items are looked up. Every change goes through use, which normalizes the number, so
 * the current value is always one of the four that normalize lets through. Saved and received
 * numbers are also checked against the languages listed in the settings. The revision rises only
 * on a real change, so a reader can compare it with the one it remembers to learn whether its
 * texts are out of date.
 */
#include "game/story/language/language_system.h"

#include <algorithm>
#include <charconv>
#include <locale>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/saving/f.h"
#include "game/story/language/text_database.h"

namespace game {
namespace {

constexpr int kTraditional = static_cast<int>(SystemLanguage::ChineseTraditional);
constexpr int kChinese = static_cast<int>(SystemLanguage::Chinese);
constexpr int kEnglish = static_cast<int>(SystemLanguage::English);

int nowIndex = kTraditional;
uint64_t changes = 0;

// Accepted names become parts of resource paths, so only ASCII letters, digits, '-' and '_' pass:
// "zh-TW" is accepted, "../x" is not, as it holds dots and a slash.
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

hm::Assets& contentRoot() {
    hm::SceneManager* scenes = hm::SceneManager::main();
    return scenes ? scenes->assets() : hm::Assets::main();
}

std::string folderOf(int index) {
    auto setting = GlobalSetting::main();
    auto it = setting->SystemLanguageToStringDictionary.find(static_cast<SystemLanguage>(index));
    // A language without an entry falls back silently; an entry with an unusable name falls back
    // too but is logged.
    if (it == setting->SystemLanguageToStringDictionary.end()) return LanguageSystem::kFallbackFolder;
    if (!plainName(it->second)) {
        hm::log::error("<color=red>語系資料夾名稱不合法:" + it->second + "</color>");
        return LanguageSystem::kFallbackFolder;
    }
    return it->second;
}

struct NamedLanguage {
    std::string_view name;
    SystemLanguage language;
};
constexpr NamedLanguage kNames[] = {
    {"Chinese", SystemLanguage::Chinese},
    {"English", SystemLanguage::English},
    {"Japanese", SystemLanguage::Japanese},
    {"ChineseSimplified", SystemLanguage::ChineseSimplified},
    {"ChineseTraditional", SystemLanguage::ChineseTraditional},
};

}  // namespace

int LanguageSystem::NowLanguageIndex() {
    return nowIndex;
}

std::string LanguageSystem::NowLanguage() {
    return folderOf(nowIndex);
}

std::string LanguageSystem::shortLanguageString() {
    auto setting = GlobalSetting::main();
    auto it = setting->SystemLanguageToShortDictionary.find(NowLanguageEnum());
    // Unlike the folder, the short name has no fallback: a missing or unusable one gives an empty
    // string.
    if (it == setting->SystemLanguageToShortDictionary.end() || !plainName(it->second)) return {};
    return it->second;
}

void LanguageSystem::use(int index) {
    int value = normalize(index);
    // Compared after normalizing, so asking for plain Chinese while Traditional is in use leaves
    // the revision alone.
    if (value == nowIndex) return;
    nowIndex = value;
    ++changes;
}

uint64_t LanguageSystem::revision() {
    return changes;
}

int LanguageSystem::normalize(int value) {
    if (value == 0) return kTraditional;
    switch (static_cast<SystemLanguage>(value)) {
        case SystemLanguage::English:
        case SystemLanguage::Japanese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return value;
        default:
            // Plain Chinese (6), and whatever the other values become, has no folder of its own.
            return kTraditional;
    }
}

int LanguageSystem::forDevice(SystemLanguage device, const GlobalSetting& setting) {
    // An allowed language is used if it has a folder of its own. Otherwise any kind of Chinese
    // becomes Traditional and the rest become English: Japanese that is not allowed gives English,
    // Simplified that is not allowed gives Traditional.
    if (setting.allowLanguageHashSet.contains(device)) {
        return device == SystemLanguage::Chinese ? kTraditional : normalize(static_cast<int>(device));
    }
    if (device == SystemLanguage::Chinese || device == SystemLanguage::ChineseTraditional ||
        device == SystemLanguage::ChineseSimplified) {
        return kTraditional;
    }
    if (device != SystemLanguage::English) hm::log::info("未開放其他語言，自動轉成英文");
    return kEnglish;
}

int LanguageSystem::known(int value, const GlobalSetting& setting) {
    // Normalized before the search, so a saved plain Chinese matches a listed Traditional entry.
    // If nothing matches, Traditional is returned without being looked for in the list.
    int language = normalize(value);
    for (const KnowAndLanguage& entry : setting.knowLangugeList) {
        if (static_cast<int>(entry.language) == language) return language;
    }
    hm::log::warning("<color=red>語言異常...</color>自動設定為中文");
    return kTraditional;
}

bool LanguageSystem::stored() {
    return f::isExist(kIndexKey);
}

int LanguageSystem::useStored() {
    if (!stored()) {
        // Nothing is written here, so stored() goes on telling that no language has been saved.
        use(kTraditional);
        return kTraditional;
    }
    int raw = f::LoadInt(kIndexKey);
    int language = known(raw, *GlobalSetting::main());
    use(language);
    // What the store held is put right, so every later reader agrees.
    if (language != raw) store();
    return language;
}

// Writes the current language, not an argument, so use has to come first. The number is what
// useStored reads back; the folder name is saved beside it.
void LanguageSystem::store() {
    f::SaveInt(kIndexKey, nowIndex);
    f::SaveString(kNameKey, NowLanguage());
}

bool LanguageSystem::useReceived(std::string_view field) {
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number: an empty field, "10x", " 10" or a value too large for int
    // is refused, and neither the language nor the store changes.
    if (error != std::errc() || end != field.data() + field.size()) return false;
    use(known(value, *GlobalSetting::main()));
    store();
    hm::log::info("更新語言:(" + std::to_string(nowIndex) + ")" + NowLanguage());
    return true;
}

// The match is exact, including case. "Chinese" returns its own number, which use later turns into
// Traditional.
std::optional<int> LanguageSystem::fromName(std::string_view name) {
    for (const NamedLanguage& entry : kNames) {
        if (entry.name == name) return static_cast<int>(entry.language);
    }
    return std::nullopt;
}

// Tries the current folder, then the fallback folder unless that was the one just tried, and ends
// with a shared default database, so callers never get null. The error is logged even when the
// fallback succeeds.
std::shared_ptr<const TextDatabase> LanguageSystem::GetNowLanguageTextDatabase() {
    hm::Assets& assets = contentRoot();
    const std::string folder = NowLanguage();
    if (auto database = assets.load<TextDatabase>("menus/" + folder + "/text-database.json")) return database;
    hm::log::error("缺乏該語系一般文字資料");
    if (folder != kFallbackFolder) {
        if (auto english = assets.load<TextDatabase>(std::string("menus/") + kFallbackFolder + "/text-database.json"))
            return english;
    }
    static const auto defaults = std::make_shared<const TextDatabase>();
    return defaults;
}

std::optional<std::string> LanguageSystem::GetNowLanguageTextAsset(std::string_view fileName) {
    // The name must be a single path part, so it cannot lead out of the language's folder. A
    // refused name ends like a missing file, with an error and no text; no other language is
    // tried.
    bool plain = !fileName.empty() && fileName.find('/') == std::string_view::npos &&
                 fileName.find('\\') == std::string_view::npos && fileName.find('\0') == std::string_view::npos &&
                 fileName != "." && fileName != "..";
    std::optional<std::string> text;
    if (plain) text = contentRoot().readText("text/" + NowLanguage() + "/" + std::string(fileName));
    if (!text) hm::log::error("缺乏該語系文字檔");
    return text;
}

std::string LanguageSystem::itemDatabasePath() {
    return "items/" + NowLanguage() + "/item-database.json";
}

void LanguageSystem::setCurrentThreadTw() {
    // Sets the classic locale for the whole program, despite the method's name; streams created
    // afterwards use '.' as the decimal point whatever the system's region is.
    std::locale::global(std::locale::classic());
}

}  // namespace game
