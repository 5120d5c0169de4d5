#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

namespace game {

// One language's interface texts, "menus/<language>/text-database.json" (docs/languages.md). Entries the
// file leaves out keep these defaults.
struct TextDatabase {
    std::vector<std::string> ChapterIntToString;
    std::string SaveBlockText = "儲存格";
    std::string MorePressLCoverSaveText = "再按一次L覆蓋存檔";
    std::string SaveBlockNoneText = "無";
    std::string chooseSelectData = "選擇";
    std::string back = "返回";
    std::string Item_MoreThanInfomation = "...[完整訊息按E顯示]";
    std::string Option_Open = "開";
    std::string Option_Close = "關";

    // The chapter's title; a chapter the table does not name shows its number.
    std::string chapterName(int chapter) const;
};

}  // namespace game

template <>
struct hm::AssetLoader<game::TextDatabase> {
    static std::shared_ptr<game::TextDatabase> load(Assets& assets, const std::string& path);
};
