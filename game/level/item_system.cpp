#include "game/level/item_system.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/story/language/language_system.h"

namespace game {

void ItemSystem::DatabaseSetDataz() {
    const std::string path = LanguageSystem::itemDatabasePath();
    if (RealData && RealDataPath == path) return;
    auto database = hm::Assets::main().load<ItemDatabase>(path);
    if (!database) {
        hm::log::error("缺乏該語系道具資料");
        return;
    }
    hm::log::info("道具資料庫成功初始化。");
    Dataz.clear();
    for (const ItemContent& item : database->Dataz) {
        if (!Dataz.emplace(item.ID, item).second) {
            hm::log::error("物品資料庫匯入重複的ID，請檢查是否輸入到一樣的ID。");
        }
    }
    RealData = database;
    RealDataPath = path;
}

bool ItemSystem::ContainsItem(const std::string& id) {
    return std::find(PlayerHasItemz.begin(), PlayerHasItemz.end(), id) != PlayerHasItemz.end();
}

void ItemSystem::Remove(size_t index) {
    if (index < PlayerHasItemz.size())
        PlayerHasItemz.erase(PlayerHasItemz.begin() + static_cast<long>(index));
}

void ItemSystem::Remove(const std::string& id) {
    auto it = std::find(PlayerHasItemz.begin(), PlayerHasItemz.end(), id);
    if (it != PlayerHasItemz.end()) PlayerHasItemz.erase(it);
}

}  // namespace game

std::shared_ptr<game::ItemDatabase> hm::AssetLoader<game::ItemDatabase>::load(Assets& assets,
                                                                              const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Dataz") || !json["Dataz"].is_array()) {
        hm::log::error("道具資料庫格式錯誤: " + path);
        return nullptr;
    }
    auto database = std::make_shared<game::ItemDatabase>();
    for (const auto& entry : json["Dataz"]) {
        if (!entry.is_object()) continue;
        game::ItemContent item;
        auto text_of = [&entry](const char* key, std::string& out) {
            if (entry.contains(key) && entry[key].is_string()) out = entry[key].get<std::string>();
        };
        text_of("ID", item.ID);
        text_of("Name", item.Name);
        text_of("Introduce", item.Introduce);
        text_of("Effect", item.Effect);
        std::string image;
        text_of("Image", image);
        if (!image.empty()) item.Image = hm::render::loadSprite(assets, image);
        database->Dataz.push_back(std::move(item));
    }
    return database;
}
