/*
 * Edits the list of held items, finds item names in a database loaded on demand, and carries a
 * player's items between scenes through the global float table. That table holds only numbers, so
 * keepCarried puts position and item ID into the key and carried parses them back out. The loader
 * at the end turns the JSON text into the database that DatabaseSetDataz indexes by ID.
 */
#include "game/level/item_system.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/persistence/data_center.h"

namespace game {

// RealData marks a finished load. A failed load leaves it empty, so the next call tries again.
void ItemSystem::DatabaseSetDataz() {
    if (RealData) return;
    auto database = hm::Assets::main().load<ItemDatabase>("items/" + language + "/item-database.json");
    if (!database) {
        hm::log::error("道具資料庫遺失！");
        return;
    }
    hm::log::info("道具資料庫成功初始化。");
    Dataz.clear();
    for (const ItemContent& item : database->Dataz) {
        // For a repeated ID the first entry stays and the later one is only reported.
        if (!Dataz.emplace(item.ID, item).second) {
            hm::log::error("物品資料庫匯入重複的ID，請檢查是否輸入到一樣的ID。");
        }
    }
    RealData = database;
}

bool ItemSystem::ContainsItem(const std::string& id) {
    return std::find(PlayerHasItemz.begin(), PlayerHasItemz.end(), id) != PlayerHasItemz.end();
}

void ItemSystem::Remove(size_t index) {
    if (index < PlayerHasItemz.size())
        PlayerHasItemz.erase(PlayerHasItemz.begin() + static_cast<long>(index));
}

// Removes the first match only: two equal IDs leave one behind.
void ItemSystem::Remove(const std::string& id) {
    auto it = std::find(PlayerHasItemz.begin(), PlayerHasItemz.end(), id);
    if (it != PlayerHasItemz.end()) PlayerHasItemz.erase(it);
}

namespace {
std::string carriedPrefix(int playerIndex) {
    return "ItemSystem.carried-" + std::to_string(playerIndex);
}
}  // namespace

void ItemSystem::keepCarried(int playerIndex, const std::vector<std::string>& items) {
    const std::string prefix = carriedPrefix(playerIndex);
    auto& table = DataCenter::GlobalDataFloatTable;
    // The entries kept before go first, so a shorter list leaves nothing behind.
    std::vector<std::string> stale;
    for (const auto& [key, value] : table) {
        // The added dash keeps player 1 from matching player 10's keys. Keys are gathered first
        // because erasing during the walk could invalidate the iterator.
        if (key.rfind(prefix + "-", 0) == 0) stale.push_back(key);
    }
    for (const std::string& key : stale) table.erase(key);
    for (size_t i = 0; i < items.size(); ++i) {
        // For player 0 holding key and map, this writes "ItemSystem.carried-0-0:key" and
        // "ItemSystem.carried-0-1:map". The position keeps duplicate items apart.
        DataCenter::setOrAddValueForFloatTable(prefix + "-" + std::to_string(i) + ":" + items[i], 1);
    }
    // Written even for an empty list, so carried can tell "nothing held" from "never kept", which
    // gives nullopt.
    DataCenter::setOrAddValueForFloatTable(prefix, static_cast<float>(items.size()));
}

std::optional<std::vector<std::string>> ItemSystem::carried(int playerIndex) {
    const std::string prefix = carriedPrefix(playerIndex);
    const float* count = DataCenter::GlobalDataFloatTable.find(prefix);
    if (!count) return std::nullopt;
    // The clamp limits what a damaged count can allocate to 1000 entries.
    std::vector<std::string> items(static_cast<size_t>(std::clamp(*count, 0.0f, 1000.0f)));
    std::vector<bool> found(items.size(), false);
    for (const auto& [key, value] : DataCenter::GlobalDataFloatTable) {
        if (key.rfind(prefix + "-", 0) != 0) continue;
        std::string rest = key.substr(prefix.size() + 1);
        // The first colon ends the position, so an ID may contain colons itself.
        size_t colon = rest.find(':');
        if (colon == std::string::npos) continue;
        size_t n = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + colon, n);
        // The whole text before the colon must be a number below the count: with a count of 2,
        // "1x:map" and "5:map" are both skipped.
        if (error != std::errc() || end != rest.data() + colon || n >= items.size()) continue;
        items[n] = rest.substr(colon + 1);
        found[n] = true;
    }
    // A damaged list keeps the entries it still has, in order.
    std::vector<std::string> kept;
    for (size_t i = 0; i < items.size(); ++i) {
        // With a count of 3 and position 1 missing, the result holds items 0 and 2.
        if (found[i]) kept.push_back(std::move(items[i]));
    }
    return kept;
}

// An unknown ID, or a database that failed to load, gives the ID itself as the name.
std::string ItemSystem::NameOf(const std::string& id) {
    DatabaseSetDataz();
    auto it = Dataz.find(id);
    return it != Dataz.end() ? it->second.Name : id;
}

}  // namespace game

std::shared_ptr<game::ItemDatabase> hm::AssetLoader<game::ItemDatabase>::load(Assets& assets,
                                                                              const std::string& path) {
    auto text = assets.readText(path);
    if (!text) return nullptr;
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it takes the error path below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Dataz") || !json["Dataz"].is_array()) {
        hm::log::error("道具資料庫格式錯誤: " + path);
        return nullptr;
    }
    auto database = std::make_shared<game::ItemDatabase>();
    for (const auto& entry : json["Dataz"]) {
        if (!entry.is_object()) continue;
        game::ItemContent item;
        // A missing or non-string value leaves the field at its default, and the entry is still
        // added.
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
