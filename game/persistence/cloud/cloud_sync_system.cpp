/*
 * Hands each frame's start to the active cloud service's `pump`, if there is one.
 */
#include "game/persistence/cloud/cloud_sync_system.h"

#include "game/persistence/cloud/cloud_save_service.h"

namespace game {

void CloudSyncSystem::beginFrame(hm::World&) {
    if (CloudSaveService* service = CloudSaveService::active()) service->pump();
}

}  // namespace game
