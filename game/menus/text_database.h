#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

namespace game {

// One language's interface texts, "menus/<language>/text-database.json" (docs/save-slot-menus.md).
// Entries the file leaves out keep these defaults.
struct TextDatabase {
    std::vector<std::string> ChapterIntToString;
    std::string SaveBlockText = "儲存格";
    std::string MorePressLCoverSaveText = "再按一次L覆蓋存檔";
    std::string SaveBlockNoneText = "無";
    std::string chooseSelectData = "選擇";
    std::string back = "返回";

    // The chapter's title; a chapter the table does not name shows its number.
    std::string chapterName(int chapter) const;
};

// The table of the stored language ("LanguageSystem.NowLanguageIndex"), or the defaults (logged)
// when that language has none.
std::shared_ptr<const TextDatabase> GetNowLanguageTextDatabase();

}  // namespace game

template <>
struct hm::AssetLoader<game::TextDatabase> {
    static std::shared_ptr<game::TextDatabase> load(Assets& assets, const std::string& path);
};
