#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"

namespace game {

struct ItemContent {
    std::string ID = "none";
    std::string Name = "Item No Name";
    std::string Introduce;
    std::string Effect = "Show Text";
    std::shared_ptr<const hm::render::Sprite> Image;
};

// One language's item table, "items/<language>/item-database.json":
// {"Dataz": [{"ID": "lamp", "Name": "提燈", "Introduce": "…", "Effect": "Show Text", "Image": "sprites/…"}]}
struct ItemDatabase {
    std::vector<ItemContent> Dataz;
};

// The item table and the items each player carries.
struct ItemSystem {
    static inline std::map<std::string, ItemContent> Dataz;
    static inline std::vector<std::string> ManPlayerHasItemz, WomanPlayerHasItemz, PlayerHasItemz;
    static inline std::shared_ptr<const ItemDatabase> RealData;
    // The language folder the table is read from.
    static inline std::string language = "ChineseTraditional";

    static void DatabaseSetDataz();
    static void AddItem(const std::string& id) { PlayerHasItemz.insert(PlayerHasItemz.begin(), id); }
    static bool ContainsItem(const std::string& id);
    static void Remove(size_t index);
    static void Remove(const std::string& id);

    // The items a player carries, kept in the float table so they travel across scene changes and in
    // every save slot: "ItemSystem.carried-<index>" holds how many entries are kept and
    // "ItemSystem.carried-<index>-<n>:<item>" (n from 0) each entry, in order (duplicates allowed).
    static void keepCarried(int playerIndex, const std::vector<std::string>& items);
    // None when nothing was ever kept for the player (the scene's own items stand).
    static std::optional<std::vector<std::string>> carried(int playerIndex);
    // The item's name in the current language's table, or its ID when the table does not have it.
    static std::string NameOf(const std::string& id);
};

}  // namespace game

template <>
struct hm::AssetLoader<game::ItemDatabase> {
    static std::shared_ptr<game::ItemDatabase> load(Assets& assets, const std::string& path);
};
