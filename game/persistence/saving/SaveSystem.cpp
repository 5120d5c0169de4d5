#include "game/persistence/saving/SaveSystem.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/PendingSaveFlush.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/slot_content.h"

namespace game {
namespace {

std::string activeSceneName() {
    hm::World* world = hm::World::currentOrNull();
    hm::Scene* scene = world ? world->activeScene() : nullptr;
    return scene ? scene->name() : std::string();
}

bool sceneKnown(std::string_view name) {
    if (SaveSystem::hooks().sceneKnown) return SaveSystem::hooks().sceneKnown(name);
    hm::SceneManager* scenes = hm::SceneManager::main();
    return !scenes || scenes->buildList().empty() || scenes->buildIndexOf(name) >= 0;
}

void syncPath(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

template <class V>
void writeTable(const SaveSystem& slot, const char* table, const OrderedTable<V>& entries) {
    std::string name = table;
    int32_t i = 0;
    for (const auto& [key, value] : entries) {
        std::string entry = name + "-" + std::to_string(i++);
        f::SaveString(slot.WithIndexName(entry + "-key"), key);
        if constexpr (std::is_same_v<V, bool>) {
            f::SaveBool(slot.WithIndexName(entry + "-value"), value);
        } else {
            f::SaveFloat(slot.WithIndexName(entry + "-value"), value);
        }
    }
}

}  // namespace

SaveSystem::Hooks& SaveSystem::hooks() {
    static Hooks h;
    return h;
}

std::string SaveSystem::WithIndexName(std::string_view Name) const {
    return slotKey(SaveBlockIndex, Name);
}

bool SaveSystem::IsExit() const {
    return f::LoadBool(WithIndexName("exist"));
}

bool SaveSystem::Save() {
    // A slot without a scene could never be loaded; keeping the old one is better.
    std::string scene = activeSceneName();
    if (scene.empty()) {
        hm::log::error("<color=red>" + std::to_string(SaveBlockIndex) +
                       "- Save refused: no active scene</color>");
        return false;
    }
    f::InTimeSave = false;
    f::DebugMode = true;
    // From now on writes wait for a flush; this makes sure one comes at the moments that matter.
    if (hm::World* world = hm::World::currentOrNull()) PendingSaveFlush::install(*world);

    // The flush below commits all of this as one transaction. "exist" and the counts still come last,
    // so no way of writing could expose counts that point past the entries.
    writeTable(*this, kBoolTableName, DataCenter::GlobalDataBoolTable);
    writeTable(*this, kFloatTableName, DataCenter::GlobalDataFloatTable);
    f::SaveString(WithIndexName("player-scene-name"), scene);
    f::SaveInt(WithIndexName(std::string(kBoolTableName) + "-count"),
               static_cast<int32_t>(DataCenter::GlobalDataBoolTable.size()));
    f::SaveInt(WithIndexName(std::string(kFloatTableName) + "-count"),
               static_cast<int32_t>(DataCenter::GlobalDataFloatTable.size()));
    f::SaveBool(WithIndexName("exist"), true);

    if (!f::HandSave()) {
        hm::log::error("<color=red>" + std::to_string(SaveBlockIndex) +
                       "- Save failed: " + f::store().lastError() + "</color>");
        return false;
    }
    hm::log::info(std::to_string(SaveBlockIndex) + "- Save OK!");
    return true;
}

std::filesystem::path SaveSystem::screenFile() const {
    return hm::platform::dataFolder() / ("screen-" + std::to_string(SaveBlockIndex) + ".png");
}

void SaveSystem::SaveScreen() {
    auto& h = hooks();
    std::filesystem::path target = screenFile();
    if (h.captureScreen) {
        // The capture writes beside the old picture; only a finished file replaces it.
        std::filesystem::path temporary = target;
        temporary += ".tmp";
        h.captureScreen(temporary, [target, temporary](bool ok) {
            std::error_code ec;
            if (ok) {
                syncPath(temporary);
                std::filesystem::rename(temporary, target, ec);
                if (!ec) syncPath(target.parent_path());
            }
            if (!ok || ec) {
                std::filesystem::remove(temporary, ec);
                hm::log::warning("<color=red>截圖失敗: " + target.string() + "</color>");
            }
        });
    } else {
        hm::log::warning("<color=red>沒有截圖功能，未寫入 " + target.string() + "</color>");
    }
    auto [width, height] = h.screenSize ? h.screenSize() : std::pair<int, int>{0, 0};
    f::SaveInt(WithIndexName("screen-width"), width);
    f::SaveInt(WithIndexName("screen-height"), height);
    f::HandSave();
    hm::log::info("width:" + std::to_string(width) + ",height:" + std::to_string(height));
}

void SaveSystem::setChapter(int32_t c) {
    hm::log::info("設定章節" + std::to_string(c) + "在" + std::to_string(SaveBlockIndex));
    f::SaveInt(WithIndexName("Chapter"), c);
    f::HandSave();
}

int32_t SaveSystem::LoadChapter() const {
    return f::LoadInt(WithIndexName("Chapter"));
}

std::optional<SlotImage> SaveSystem::LoadScreenImage() const {
    std::ifstream in(screenFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SlotImage image;
    image.width = f::LoadInt(WithIndexName("screen-width"));
    image.height = f::LoadInt(WithIndexName("screen-height"));
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        hm::log::warning("<color=red>截圖無法解碼: " + screenFile().string() + "</color>");
        return std::nullopt;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

bool SaveSystem::justLoad() {
    return loadTables().has_value();
}

std::optional<std::string> SaveSystem::loadTables() {
    f::DebugMode = true;
    std::string why;
    auto content = readSlot(SaveBlockIndex, sceneKnown, why);
    if (!content) {
        hm::log::error("<color=red>" + std::to_string(SaveBlockIndex) + "- Load failed: " + why +
                       "; the game data is unchanged</color>");
        return std::nullopt;
    }
    DataCenter::GlobalDataBoolTable = std::move(content->boolTable);
    DataCenter::GlobalDataFloatTable = std::move(content->floatTable);
    if (hooks().afterLoad) hooks().afterLoad();
    hm::log::info(std::to_string(SaveBlockIndex) + "- Load OK!");
    return std::move(content->sceneName);
}

bool SaveSystem::LoadAndRun() {
    auto scene = loadTables();
    if (!scene) return false;
    if (hooks().goToScene) {
        hooks().goToScene(*scene);
    } else if (hm::SceneManager* scenes = hm::SceneManager::main()) {
        scenes->load(*scene);
    } else {
        hm::log::error("<color=red>沒有場景管理，無法進入 " + *scene + "</color>");
        return false;
    }
    return true;
}

}  // namespace game
