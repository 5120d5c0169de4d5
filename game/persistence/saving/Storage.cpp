/*
 * Keeps f's static switches and counters in step with this component's reflected fields. Each
 * update pushes the two write fields into f, then mirror copies f back for display, so a switch
 * changed elsewhere lasts only until the next update.
 */
#include "game/persistence/saving/Storage.h"

#include "game/persistence/saving/f.h"

namespace game {

HM_REGISTER(Storage, "Storage")

void Storage::reflect(hm::TypeBuilder<Storage>& t) {
    t.field("InTimeSave", &Storage::InTimeSave)
        .field("DebugMode", &Storage::DebugMode)
        .field("SaveCount", &Storage::SaveCount)
        .field("LoadCount", &Storage::LoadCount)
        .field("writeInTimeSave", &Storage::writeInTimeSave)
        .field("writeDebugMode", &Storage::writeDebugMode);
}

void Storage::start() {
    // Without this, the first update would push the field defaults into f.
    writeInTimeSave = f::InTimeSave;
    writeDebugMode = f::DebugMode;
    mirror();
}

void Storage::update() {
    f::InTimeSave = writeInTimeSave;
    f::DebugMode = writeDebugMode;
    mirror();
}

void Storage::mirror() {
    InTimeSave = f::InTimeSave;
    DebugMode = f::DebugMode;
    SaveCount = f::SaveCount;
    LoadCount = f::LoadCount;
}

}  // namespace game
