/*
 * Moves one numbered slot between DataCenter's two global tables and the key-value store behind f,
 * and keeps the slot's screenshot as a PNG in the data folder. Saving, clearing and the small
 * setters queue their changes through f and then finish in commitSlot, which flushes them. Loading
 * goes the other way through loadTables: readSlot must deliver the whole slot before either global
 * table is replaced. The tables, f's switches and the hooks are static, so two SaveSystem values
 * differ only in their slot index.
 */
#include "game/persistence/saving/SaveSystem.h"

#include <fcntl.h>
#include <stb/stb_image.h>
#include <unistd.h>


#include "engine/assets/whole_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/notice/screen_notice.h"
#include "game/persistence/data_center.h"
#include "game/persistence/saving/PendingSaveFlush.h"
#include "game/persistence/saving/f.h"
#include "game/persistence/saving/slot_checksum.h"
#include "game/persistence/saving/slot_content.h"

namespace game {
namespace {

// Gives an empty name when there is no world or no active scene; Save takes that as a reason to
// refuse.
std::string activeSceneName() {
    hm::World* world = hm::World::currentOrNull();
    hm::Scene* scene = world ? world->activeScene() : nullptr;
    return scene ? scene->name() : std::string();
}

// The hook decides alone when it is set. Without it, a missing scene manager or an empty build
// list accepts any name, as there is nothing to check against. readSlot receives this function as
// its scene test.
bool sceneKnown(std::string_view name) {
    if (SaveSystem::hooks().sceneKnown) return SaveSystem::hooks().sceneKnown(name);
    hm::SceneManager* scenes = hm::SceneManager::main();
    return !scenes || scenes->buildList().empty() || scenes->buildIndexOf(name) >= 0;
}

// Works on a folder as well as a file, which SaveScreen needs to make a rename durable. It is best
// effort: a path that can't be opened is skipped without a report.
void syncPath(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Numbers the entries from 0 in iteration order, so the third pair of a table goes under
// "<table>-2-key" and "<table>-2-value", each passed through WithIndexName. Higher numbers from a
// bigger earlier table are not removed here: after shrinking from 5 entries to 3, numbers 3 and 4
// remain, and the count that Save writes is 3.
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

std::string failureText(hm::platform::PrefStore::Failure failure) {
    using Failure = hm::platform::PrefStore::Failure;
    switch (failure) {
        case Failure::DiskFull:
            return "磁碟空間不足";
        case Failure::NotWritable:
            return "存檔檔案無法寫入";
        case Failure::None:
        case Failure::Io:
            break;
    }
    return "寫入存檔檔案時發生錯誤";
}

// Keeps two texts apart: why goes to the log, reason into the player's notice. The saveFailed hook
// replaces the on-screen notice, so the player is not told twice.
SaveResult failed(int32_t slot, std::string why, const std::string& reason) {
    SaveResult result;
    result.why = std::move(why);
    result.notice = "存檔失敗：" + reason + "。這個存檔位置保留上一次的存檔。";
    hm::log::error("<color=red>" + std::to_string(slot) + "- Save failed: " + result.why + "</color>");
    if (SaveSystem::hooks().saveFailed) {
        SaveSystem::hooks().saveFailed(result);
    } else {
        ScreenNotice::post(result.notice);
    }
    return result;
}

// Flushes the slot's writes and copies the journal into the main file, so that the file alone (a
// backup, a sync tool, a lost journal) holds the newest save.
bool commitSlot() {
    // The checkpoint must follow a successful flush, because only flushed writes are in the
    // journal to be copied. The answer reports on the flush.
    if (!f::HandSave()) return false;
    f::store().checkpoint();
    return true;
}

}  // namespace

// A function-local static is built on the first call, so hooks can be wired even during static
// initialisation of another file.
SaveSystem::Hooks& SaveSystem::hooks() {
    static Hooks h;
    return h;
}

std::string SaveSystem::WithIndexName(std::string_view Name) const {
    return slotKey(SaveBlockIndex, Name);
}

// Reads only the flag that Save writes and Clear deletes. A slot can answer true here and still be
// refused by loadTables.
bool SaveSystem::IsExit() const {
    return f::LoadBool(WithIndexName("exist"));
}

SaveResult SaveSystem::Save() {
    // A slot without a scene could never be loaded; keeping the old one is better.
    std::string scene = activeSceneName();
    if (scene.empty()) return failed(SaveBlockIndex, "no active scene", "目前沒有場景");
    // With this left true, each f::Save call below would flush on its own, and a crash midway
    // could leave a mix of old and new entries on disk. It stays false after Save returns.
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
    // Computed from the same scene string and tables that were just written, so nothing may change
    // them between those writes and this line.
    f::SaveString(WithIndexName(kChecksumEntry),
                  slotChecksum(scene, DataCenter::GlobalDataBoolTable, DataCenter::GlobalDataFloatTable));
    f::SaveBool(WithIndexName("exist"), true);

    // On failure the new values are still pending in the store while the disk holds the old slot.
    // The error is read at once, before another store call.
    if (!commitSlot()) {
        return failed(SaveBlockIndex, f::store().lastError(), failureText(f::store().lastFailure()));
    }
    hm::log::info(std::to_string(SaveBlockIndex) + "- Save OK!");
    SaveResult result;
    result.ok = true;
    return result;
}

std::filesystem::path SaveSystem::screenFile() const {
    return hm::platform::dataFolder() / ("screen-" + std::to_string(SaveBlockIndex) + ".png");
}

// The capture may finish after this method has returned, so the callback holds its own copies of
// both paths and the returned value covers only the stored size.
bool SaveSystem::SaveScreen() {
    auto& h = hooks();
    std::filesystem::path target = screenFile();
    if (h.captureScreen) {
        // The capture writes beside the old picture; only a finished file replaces it.
        std::filesystem::path temporary = target;
        temporary += ".tmp";
        h.captureScreen(temporary, [target, temporary](bool ok) {
            std::error_code ec;
            if (ok) {
                // The picture's data must reach the disk before the rename; otherwise a power loss
                // could leave the final name on an incomplete file. Syncing the folder afterwards
                // makes the rename itself last.
                syncPath(temporary);
                std::filesystem::rename(temporary, target, ec);
                if (!ec) syncPath(target.parent_path());
            }
            if (!ok || ec) {
                // Reached when the capture or the rename failed. The old picture is still in
                // place, so only the temporary file goes.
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
    bool ok = commitSlot();
    hm::log::info("width:" + std::to_string(width) + ",height:" + std::to_string(height));
    return ok;
}

// The chapter is not an input of slotChecksum, so changing it leaves the slot's stored checksum
// valid.
bool SaveSystem::setChapter(int32_t c) {
    hm::log::info("設定章節" + std::to_string(c) + "在" + std::to_string(SaveBlockIndex));
    f::SaveInt(WithIndexName("Chapter"), c);
    return commitSlot();
}

int32_t SaveSystem::LoadChapter() const {
    return f::LoadInt(WithIndexName("Chapter"));
}

bool SaveSystem::Clear() {
    bool flushing = f::InTimeSave;
    // Holds back the flush that each deletion would otherwise make, so that commitSlot writes them
    // all together. The caller's setting is put back before that.
    f::InTimeSave = false;
    for (const char* table : {kBoolTableName, kFloatTableName}) {
        // Entries beyond the count may be left from a bigger table saved earlier: all go.
        for (int32_t i = 0; i < kMaxTableEntries; ++i) {
            std::string entry = std::string(table) + "-" + std::to_string(i);
            // Stops at the first number with neither half present, which relies on writeTable
            // numbering without gaps. If entries 0 to 4 exist, all five go and number 5 ends the
            // loop, whatever the stored count says. One half alone is enough to continue.
            if (!f::isExist(WithIndexName(entry + "-key")) && !f::isExist(WithIndexName(entry + "-value"))) break;
            f::DeleteByName(WithIndexName(entry + "-key"));
            f::DeleteByName(WithIndexName(entry + "-value"));
        }
        f::DeleteByName(WithIndexName(std::string(table) + "-count"));
    }
    for (const char* entry : {"exist", "player-scene-name", kChecksumEntry, "Chapter", "screen-width", "screen-height"})
        f::DeleteByName(WithIndexName(entry));
    f::InTimeSave = flushing;
    bool ok = commitSlot();
    std::error_code ec;
    std::filesystem::remove(screenFile(), ec);
    hm::log::info(std::to_string(SaveBlockIndex) + "- 清空存檔格");
    return ok;
}

std::optional<SlotImage> SaveSystem::LoadScreenImage() const {
    hm::WholeFile read = hm::readWholeFile(screenFile());
    if (!read.bytes) {
        // A slot without a picture is an ordinary case and stays silent; other read failures are
        // logged.
        if (read.failure != hm::ReadFailure::missing)
            hm::log::warning("<color=red>截圖無法讀取: " + screenFile().string() + " (" + read.why + ")</color>");
        return std::nullopt;
    }
    const std::vector<uint8_t>& bytes = *read.bytes;
    SlotImage image;
    image.width = f::LoadInt(WithIndexName("screen-width"));
    image.height = f::LoadInt(WithIndexName("screen-height"));
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the PNG holds; channels receives the file's
    // own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        hm::log::warning("<color=red>截圖無法解碼: " + screenFile().string() + "</color>");
        return std::nullopt;
    }
    // The decoded size wins over the stored one, since it has to match rgba: 2 x 3 pixels give 24
    // bytes.
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

bool SaveSystem::justLoad() {
    return loadTables().has_value();
}

// Returns the scene name instead of changing scene, so justLoad and LoadAndRun can share it.
std::optional<std::string> SaveSystem::loadTables() {
    f::DebugMode = true;
    std::string why;
    SlotProblem problem = SlotProblem::none;
    auto content = readSlot(SaveBlockIndex, sceneKnown, why, &problem);
    if (!content) {
        hm::log::error("<color=red>" + std::to_string(SaveBlockIndex) + "- Load failed: " + why +
                       "; the game data is unchanged</color>");
        // Only damage is shown to the player; other refusals appear in the log alone.
        if (problem == SlotProblem::damaged)
            ScreenNotice::post("這個存檔已損壞，無法讀取。存檔仍留在檔案裡，沒有被更動。");
        return std::nullopt;
    }
    if (!content->checksummed) {
        hm::log::info(std::to_string(SaveBlockIndex) +
                      "- 這個存檔沒有校驗碼（較早的版本存的），下次存檔時會加上");
    }
    DataCenter::GlobalDataBoolTable = std::move(content->boolTable);
    DataCenter::GlobalDataFloatTable = std::move(content->floatTable);
    // Runs after both tables are replaced, so the hook sees the loaded data and may change it.
    if (hooks().afterLoad) hooks().afterLoad();
    hm::log::info(std::to_string(SaveBlockIndex) + "- Load OK!");
    // The name is a member of content, not a local variable, so it would be copied without the
    // explicit move.
    return std::move(content->sceneName);
}

bool SaveSystem::LoadAndRun() {
    auto scene = loadTables();
    if (!scene) return false;
    // The hook returns nothing, so true here means the change was requested. From this point the
    // tables already hold the slot's data, even if a later step returns false.
    if (hooks().goToScene) {
        hooks().goToScene(*scene);
        return true;
    }
    hm::SceneManager* scenes = hm::SceneManager::main();
    if (!scenes) {
        hm::log::error("<color=red>沒有場景管理，無法進入 " + *scene + "</color>");
        return false;
    }
    if (!scenes->load(*scene)) {
        hm::log::error("<color=red>存檔的場景[" + *scene + "]無法載入</color>");
        ScreenNotice::post("無法載入這個存檔的場景「" + *scene + "」：遊戲內容可能已損壞。");
        return false;
    }
    return true;
}

}  // namespace game
