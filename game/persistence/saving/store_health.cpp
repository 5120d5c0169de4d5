/*
 * Reacts to the state in which the preference store was opened. storeOpened() first clears
 * leftover temporary screenshots beside a writable store, then posts the text storeHealthNotice()
 * picks for the store's health, if there is one.
 */
#include "game/persistence/saving/store_health.h"

#include "engine/core/log.h"
#include "game/foundation/notice/screen_notice.h"

namespace game {
namespace {

using Health = hm::platform::PrefStore::Health;

// No capture can be running yet: the first slot save comes after the store is open.
void removeStaleScreenshots(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be opened gives an end iterator, so the loop simply
    // does not run.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // Both ends must match: "screen-2.png.tmp" is removed, while the finished "screen-2.png"
        // stays.
        if (!name.starts_with("screen-") || !name.ends_with(".png.tmp")) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) {
            hm::log::info("刪除未完成的截圖 " + entry.path().string());
        }
    }
}

}  // namespace

std::string storeHealthNotice(const hm::platform::PrefStore& store) {
    std::string file = store.file().string();
    switch (store.health()) {
        case Health::Ok:
            return {};
        case Health::Empty:
            return "存檔檔案 " + file + " 是空的（0 位元組），裡面沒有任何存檔：遊戲從新的存檔開始。";
        case Health::MovedAside:
            return "存檔檔案已損壞，原檔保留為 " + store.movedAsideTo().string() + "，遊戲從新的存檔開始。";
        case Health::Damaged:
            return "存檔檔案 " + file + " 已損壞，而且無法移開：這次遊戲不會存檔。";
        case Health::ReadOnly:
            return "存檔檔案 " + file + " 無法寫入：可以讀取舊的存檔，但這次遊戲不會存檔。";
        case Health::Unavailable:
            return "無法開啟存檔檔案 " + file + "：這次遊戲不會存檔。";
    }
    // Reached only by a value outside the listed cases; it counts as nothing to tell.
    return {};
}

void storeOpened(const hm::platform::PrefStore& store) {
    if (store.writable() && store.file().has_parent_path())
        removeStaleScreenshots(store.file().parent_path());
    std::string notice = storeHealthNotice(store);
    if (!notice.empty()) ScreenNotice::post(notice);
}

}  // namespace game
