/*
 * Holds the one CloudSaveService of the process in a function-local static and connects it to
 * SaveHub through two small functions that look up the active service on every call.
 */
#include "game/persistence/cloud/cloud_sync.h"

#include <memory>

#include "game/persistence/cloud/cloud_account.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/saving/SaveHub.h"

namespace game {

namespace {

std::unique_ptr<CloudSaveService>& owned() {
    static std::unique_ptr<CloudSaveService> service;
    return service;
}

}  // namespace

// A second call returns the service already open and leaves `why` alone. Without a backend,
// SaveHub is not touched.
CloudSaveService* openCloudSync(std::string& why) {
    if (owned()) return owned().get();
    auto backend = openCloudBackend(CloudAccount::load(), CredentialStore::detect(), why);
    if (!backend) return nullptr;
    owned() = std::make_unique<CloudSaveService>(std::move(backend));
    SaveHub::service() = {
        [] {
            if (auto* cloud = CloudSaveService::active()) cloud->SaveData();
        },
        [] {
            if (auto* cloud = CloudSaveService::active()) cloud->LoadAndMaybeSaveData();
        },
    };
    return owned().get();
}

void closeCloudSync() {
    owned().reset();
    SaveHub::service() = {};
}

}  // namespace game
