/*
 * Runs a two-press confirmation, then clears the slots, the "ep" key and the screenshot files, and
 * restarts the scene. askedAt_ carries the state between presses; removeSaves needs none of it and
 * can be called alone.
 */
#include "game/persistence/saving/RemoveSaveData.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/scene_manager.h"
#include "game/persistence/saving/SaveSystem.h"
#include "game/persistence/saving/f.h"

namespace game {

HM_REGISTER(RemoveSaveData, "RemoveSaveData")

void RemoveSaveData::reflect(hm::TypeBuilder<RemoveSaveData>& t) {
    t.field("confirmSeconds", &RemoveSaveData::confirmSeconds)
        .method("removeSaveData", &RemoveSaveData::removeSaveData);
}

std::function<void()>& RemoveSaveData::restartScene() {
    static std::function<void()> restart;
    return restart;
}

bool RemoveSaveData::waitingForConfirmation() const {
    // A negative askedAt_ means no question is open. Asked at 10 with confirmSeconds 3, a press up
    // to and including 13 confirms.
    return askedAt_ >= 0 && world().time().unscaledTime() - askedAt_ <= confirmSeconds;
}

void RemoveSaveData::removeSaveData() {
    if (!waitingForConfirmation()) {
        askedAt_ = world().time().unscaledTime();
        hm::log::info("<color=yellow>再按一次以刪除所有存檔</color>");
        return;
    }
    // Closes the question, so a further press asks again instead of deleting.
    askedAt_ = -1;
    removeSaves(hm::platform::dataFolder());
    hm::log::info("刪除存檔了");
    if (restartScene()) {
        restartScene()();
    } else if (hm::SceneManager* scenes = hm::SceneManager::main()) {
        if (hm::Scene* active = world().activeScene()) scenes->load(std::string(active->name()));
    }
}

bool RemoveSaveData::removeSaves(const std::filesystem::path& dataFolder) {
    bool ok = true;
    // Clear() stands before `&& ok` so that a failed slot does not stop the later ones from being
    // cleared.
    for (int slot = -1; slot <= kLastSlot; ++slot) ok = SaveSystem(slot).Clear() && ok;
    f::DeleteByName("ep");
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        std::string name = entry.path().filename().string();
        bool screenshot =
            name.starts_with("screen-") && (name.ends_with(".png") || name.ends_with(".png.tmp"));
        if (screenshot && entry.is_regular_file()) {
            std::error_code removeError;
            std::filesystem::remove(entry.path(), removeError);
        }
    }
    // HandSave comes first so the flush happens even when a slot failed.
    return f::HandSave() && ok;
}

}  // namespace game
