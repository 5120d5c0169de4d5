/*
 * Keeps one record in memory for the whole process, read on first access and written back only on
 * request or to replace a damaged one.
 */
#include "game/persistence/saving/MainSave.h"

#include "engine/core/log.h"
#include "game/persistence/saving/f.h"

namespace game {
namespace {

struct Holder {
    MainSave::SaveData data;
    bool loaded = false;
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

MainSave::SaveData& MainSave::mainSaveData() {
    if (!holder().loaded) Load();
    return holder().data;
}

void MainSave::Load() {
    holder().loaded = true;
    holder().data = SaveData{};
    if (!f::isExist("main")) return;
    if (auto record = f::LoadData<SaveData>("main")) {
        holder().data = *record;
        return;
    }
    hm::log::warning("<color=red>\"main\" 紀錄損壞，改用預設值並重寫</color>");
    f::SaveData("main", holder().data);
}

void MainSave::Save() {
    // Going through mainSaveData() loads first, so an early Save cannot overwrite the stored
    // record with defaults.
    f::SaveData("main", mainSaveData());
}

}  // namespace game
