/*
 * Lets game::LOGO wait for the cloud: its fetch function starts the active service and calls back
 * on the first success or failure, or at once when no service is active.
 */
#include "app/cloud_setup.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/menus/start/logo.h"
#include "game/persistence/cloud/cloud_account.h"
#include "game/persistence/cloud/cloud_save_service.h"
#include "game/persistence/cloud/cloud_sync.h"

namespace app {

void startCloudSync() {
    if (!game::CloudAccount::load().set()) return;
    std::string why;
    if (!game::openCloudSync(why)) {
        hm::log::warning("雲端同步關閉 (cloud sync off): " + why);
        return;
    }
    game::LOGO::cloudFetch() = [](std::function<void()> done) {
        auto* cloud = game::CloudSaveService::active();
        if (!cloud) {
            done();
            return;
        }
        // Both lists get a closure over the same shared callback, so whichever fires first uses it
        // up. It is emptied before the call, so a second firing, even from inside that call, does
        // nothing.
        auto once = std::make_shared<std::function<void()>>(std::move(done));
        auto continueOnce = [once] {
            if (!*once) return;
            auto go = std::move(*once);
            *once = nullptr;
            go();
        };
        cloud->onDownloadSuccess.push_back(continueOnce);
        cloud->onFailed.push_back(continueOnce);
        cloud->start();
    };
}

void stopCloudSync() {
    game::LOGO::cloudFetch() = nullptr;
    game::closeCloudSync();
}

}  // namespace app
