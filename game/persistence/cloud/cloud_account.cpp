/*
 * Keeps the cloud account in the preference store and its password in a CredentialStore, joined by
 * the server and user pair. signIn fills both, signOut empties both, and openCloudBackend brings
 * them together again to build a WebDAV backend.
 */
#include "game/persistence/cloud/cloud_account.h"

#include <chrono>
#include <ctime>

#include "game/persistence/cloud/webdav_backend.h"
#include "game/persistence/saving/f.h"

namespace game {

namespace {

std::string loadText(const char* key) {
    // A key that was never saved reads as empty text, which set() takes as no account.
    return f::isExist(key) ? f::LoadString(key) : std::string();
}

std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp is 20 characters and a terminator, so 32 bytes hold it.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

CloudAccount CloudAccount::load() {
    CloudAccount account;
    account.server = loadText(kServerKey);
    account.user = loadText(kUserKey);
    account.lastSync = loadText(kLastSyncKey);
    account.lastResult = loadText(kLastResultKey);
    return account;
}

bool CloudAccount::signIn(const std::string& server, const std::string& user, const std::string& password,
                          CredentialStore& credentials, std::string& why) {
    if (user.empty()) {
        why = "no user given";
        return false;
    }
    if (!cloudAddressAllowed(server, why)) return false;
    CloudAccount old = load();
    // Passwords are filed by server and user, so a change of either would leave the former one
    // behind under a pair no longer remembered.
    if (old.set() && (old.server != server || old.user != user)) credentials.clear(old.server, old.user);
    // The password goes first: when it cannot be stored, the preference keys are not touched.
    if (!credentials.store(server, user, password, why)) return false;
    f::SaveString(kServerKey, server);
    f::SaveString(kUserKey, user);
    // The last result belongs to the account used before this sign-in.
    f::DeleteByName(kLastSyncKey);
    f::DeleteByName(kLastResultKey);
    return true;
}

void CloudAccount::signOut(CredentialStore& credentials) {
    // The account is read before its keys are deleted, since the password can be found only by
    // them.
    CloudAccount account = load();
    if (account.set()) credentials.clear(account.server, account.user);
    for (const char* key : {kServerKey, kUserKey, kLastSyncKey, kLastResultKey}) f::DeleteByName(key);
}

void CloudAccount::recordResult(const std::string& result) {
    f::SaveString(kLastSyncKey, utcNow());
    f::SaveString(kLastResultKey, result);
}

std::unique_ptr<CloudBackend> openCloudBackend(const CloudAccount& account, const CredentialStore& credentials,
                                               std::string& why) {
    if (!account.set()) {
        why = "no cloud account";
        return nullptr;
    }
    // The address is checked again before the password is even looked up, so a refused address
    // never receives one.
    if (!cloudAddressAllowed(account.server, why)) return nullptr;
    auto password = credentials.lookup(account.server, account.user);
    if (!password) {
        why = "no password stored in the " + credentials.describe() + "; sign in again";
        return nullptr;
    }
    return std::make_unique<WebDavBackend>(account.server, account.user, *password);
}

}  // namespace game
