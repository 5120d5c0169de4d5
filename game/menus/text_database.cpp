/*
 * Finds and parses the interface texts of the chosen language. GetNowLanguageTextDatabase builds a
 * path from the stored language index and asks the assets for it, which uses the loader at the end
 * of the file. The loader tolerates single bad entries but rejects a file that is no JSON object,
 * and the caller then gets a shared table of defaults.
 */
#include "game/menus/text_database.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/level/game_flow.h"
#include "game/persistence/saving/f.h"

namespace game {

std::string TextDatabase::chapterName(int chapter) const {
    if (chapter >= 0 && static_cast<size_t>(chapter) < ChapterIntToString.size())
        return ChapterIntToString[chapter];
    hm::log::warning("<color=red>章節名稱表沒有第" + std::to_string(chapter) + "章</color>");
    return std::to_string(chapter);
}

std::shared_ptr<const TextDatabase> GetNowLanguageTextDatabase() {
    int index = f::LoadInt("LanguageSystem.NowLanguageIndex");
    // A stored index of 0 is read as language 41.
    std::string path = "menus/" + languageName(index == 0 ? 41 : index) + "/text-database.json";
    hm::SceneManager* scenes = hm::SceneManager::main();
    // The running scene manager's assets come first; without one the global set serves.
    hm::Assets& assets = scenes ? scenes->assets() : hm::Assets::main();
    if (auto database = assets.load<TextDatabase>(path)) return database;
    hm::log::error("缺乏該語系一般文字資料");
    // Built on the first failure and shared by later ones, so callers never get null.
    static const auto defaults = std::make_shared<const TextDatabase>();
    return defaults;
}

}  // namespace game

// Null means the file could not be read or is not an object. Faults in single entries are logged
// and still give a table.
std::shared_ptr<game::TextDatabase> hm::AssetLoader<game::TextDatabase>::load(Assets& assets,
                                                                              const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    // With exceptions off, malformed JSON yields a discarded value, which is no object and so
    // fails the next check.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        hm::log::error(path + ": expected an object of texts");
        return nullptr;
    }
    auto database = std::make_shared<game::TextDatabase>();
    // A missing key keeps the default silently; a value of another type keeps it too, but is
    // logged.
    auto textOf = [&](const char* key, std::string& out) {
        if (!json.contains(key)) return;
        if (json[key].is_string()) {
            out = json[key].get<std::string>();
        } else {
            hm::log::error(path + ": " + key + ": expected a text");
        }
    };
    textOf("SaveBlockText", database->SaveBlockText);
    textOf("MorePressLCoverSaveText", database->MorePressLCoverSaveText);
    textOf("SaveBlockNoneText", database->SaveBlockNoneText);
    textOf("chooseSelectData", database->chooseSelectData);
    textOf("back", database->back);
    if (json.contains("ChapterIntToString")) {
        const auto& names = json["ChapterIntToString"];
        for (size_t i = 0; names.is_array() && i < names.size(); ++i) {
            if (names[i].is_string()) {
                database->ChapterIntToString.push_back(names[i].get<std::string>());
            } else {
                hm::log::error(path + ": ChapterIntToString[" + std::to_string(i) + "]: expected a text");
                // A bad entry still takes its place, or later chapters would shift down: ["A", 5,
                // "C"] becomes "A", "1", "C", and chapter 2 is still "C".
                database->ChapterIntToString.push_back(std::to_string(i));
            }
        }
        if (!names.is_array()) hm::log::error(path + ": ChapterIntToString: expected an array of texts");
    }
    return database;
}
