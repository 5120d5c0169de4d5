#pragma once
#include <memory>
#include <string>

#include "game/persistence/cloud/cloud_backend.h"
#include "game/persistence/cloud/credential_store.h"

namespace game {

// The player's cloud account as the preference store keeps it: the address and the user, and how the
// last sync ended. The password is never here (CredentialStore).
struct CloudAccount {
    static constexpr const char* kServerKey = "CloudSaveService.server";
    static constexpr const char* kUserKey = "CloudSaveService.user";
    static constexpr const char* kLastSyncKey = "CloudSaveService.lastSync";
    static constexpr const char* kLastResultKey = "CloudSaveService.lastResult";

    std::string server;
    std::string user;
    std::string lastSync;    // UTC, "2026-12-25T04:00:00Z"; empty before the first
    std::string lastResult;  // "ok" or what failed

    bool set() const { return !server.empty() && !user.empty(); }

    static CloudAccount load();
    // Checks the address, stores the password in `credentials` and the account in the preference store.
    static bool signIn(const std::string& server, const std::string& user, const std::string& password,
                       CredentialStore& credentials, std::string& why);
    // Forgets the account and its password.
    static void signOut(CredentialStore& credentials);
    // How a sync ended, stamped with the time.
    static void recordResult(const std::string& result);
};

// The backend for the stored account; none (with `why`) when no account is set, its password is
// missing or its address is not allowed.
std::unique_ptr<CloudBackend> openCloudBackend(const CloudAccount& account, const CredentialStore& credentials,
                                               std::string& why);

}  // namespace game
