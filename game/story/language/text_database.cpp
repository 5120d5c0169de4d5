/*
 * Reads one language's interface texts from JSON into a `TextDatabase` and answers chapter titles
 * from it. A file that can't be read or isn't a JSON object gives no database at all. A wrong
 * entry inside a good file is logged and the remaining entries still load.
 */
#include "game/story/language/text_database.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

std::string TextDatabase::chapterName(int chapter) const {
    // Chapters index the table from 0. With two titles, chapters 0 and 1 have names, while chapter
    // 2 is logged and shown as "2".
    if (chapter >= 0 && static_cast<size_t>(chapter) < ChapterIntToString.size())
        return ChapterIntToString[chapter];
    hm::log::warning("<color=red>章節名稱表沒有第" + std::to_string(chapter) + "章</color>");
    return std::to_string(chapter);
}

}  // namespace game

std::shared_ptr<game::TextDatabase> hm::AssetLoader<game::TextDatabase>::load(Assets& assets,
                                                                              const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    // With exceptions switched off, broken JSON comes back as a discarded value. That is no object
    // either, so it takes the same error path as a file holding, say, an array.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        hm::log::error(path + ": expected an object of texts");
        return nullptr;
    }
    auto database = std::make_shared<game::TextDatabase>();
    // `out` is written only for a proper string, so an absent key and one of the wrong type both
    // leave the default in place; only the second is logged.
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
    textOf("Item_MoreThanInfomation", database->Item_MoreThanInfomation);
    textOf("Option_Open", database->Option_Open);
    textOf("Option_Close", database->Option_Close);
    if (json.contains("ChapterIntToString")) {
        const auto& names = json["ChapterIntToString"];
        // `is_array` is tested before any element is read, because indexing another kind of JSON
        // value by number throws.
        for (size_t i = 0; names.is_array() && i < names.size(); ++i) {
            if (names[i].is_string()) {
                database->ChapterIntToString.push_back(names[i].get<std::string>());
            } else {
                hm::log::error(path + ": ChapterIntToString[" + std::to_string(i) + "]: expected a text");
                // A wrong entry still takes up its place so that later titles keep their chapter
                // numbers: ["A", 5, "C"] becomes "A", "1", "C", and chapter 2 is still "C".
                database->ChapterIntToString.push_back(std::to_string(i));
            }
        }
        if (!names.is_array()) hm::log::error(path + ": ChapterIntToString: expected an array of texts");
    }
    return database;
}
