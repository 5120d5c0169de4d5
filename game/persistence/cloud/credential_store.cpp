/*
 * Keeps one password per pair of server and user, in either of two places. `detect` probes the
 * session bus once and fixes the kind for the life of the store; `store`, `lookup` and `clear`
 * then branch on that kind. The Secret Service branch goes through the function table of
 * `secretCalls`, while the file branch reads a whole JSON object, changes one entry and writes the
 * object back.
 */
#include "game/persistence/cloud/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "game/persistence/cloud/secret_calls.h"

namespace game {

namespace {

// The attribute names here must match the ones passed to the store, lookup and clear calls. The
// entry with a null name ends the list.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.hollowmere.CloudSync",
        SECRET_SCHEMA_NONE,
        {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Only a session bus that is there: without one libsecret would try to start a bus of its own.
bool secretServiceRuns() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    const SecretCalls* secret = secretCalls();
    if (!secret) return false;
    GError* error = nullptr;
    // Opening a session fails cleanly on a bus without the Secret Service; asking such a bus for its
    // collections only prints a critical warning of libsecret's.
    SecretService* service = secret->service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (error) secret->error_free(error);
    if (!service) return false;
    bool ok = secret->service_load_collections_sync(service, nullptr, &error);
    if (error) secret->error_free(error);
    secret->object_unref(service);
    return ok;
}

// A missing file, text that does not parse and JSON that is not an object all give an empty
// object, so callers can index the result without checks. Parsing runs with exceptions off and
// yields a discarded value on bad text, which `is_object` rejects.
nlohmann::json readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}

// Written beside the file at mode 0600 and renamed over it, so the password is never readable by
// others, not even for a moment, and a crash leaves the old file whole.
bool writeFile(const std::filesystem::path& path, const nlohmann::json& json, std::string& why) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    // The mode given to `open` counts only when the file is created. A temp file left from an
    // earlier run keeps its old mode, which is why `fchmod` follows before any text is written.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        why = "cannot write " + temp.string();
        return false;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    std::string text = json.dump();
    // A short write counts as a failure. The `fsync` comes before the rename so that the name
    // never points at contents that have not reached the disk.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // `close` stands first in the condition so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        why = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::string fileKey(const std::string& server, const std::string& user) {
    return user + " " + server;
}

}  // namespace

CredentialStore CredentialStore::detect() {
    if (secretServiceRuns()) return CredentialStore(Kind::SecretService, {});
    return file(defaultFile());
}

CredentialStore CredentialStore::file(std::filesystem::path path) {
    return CredentialStore(Kind::File, std::move(path));
}

std::filesystem::path CredentialStore::defaultFile() {
    return hm::platform::dataFolder() / "cloud-credentials.json";
}

std::string CredentialStore::describe() const {
    return kind_ == Kind::SecretService ? "Secret Service" : "file (owner only)";
}

bool CredentialStore::store(const std::string& server, const std::string& user, const std::string& password,
                            std::string& why) {
    if (kind_ == Kind::SecretService) {
        // The table can be used without a null check because only `detect` creates this kind,
        // after `secretServiceRuns` has seen it loaded.
        const SecretCalls& secret = *secretCalls();
        GError* error = nullptr;
        // The attributes are a variable argument list of name and value pairs, and the final
        // nullptr ends it.
        bool ok = secret.password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Hollowmere cloud sync",
                                             password.c_str(), nullptr, &error, "server", server.c_str(), "user",
                                             user.c_str(), nullptr);
        if (error) {
            why = error->message;
            secret.error_free(error);
        }
        return ok;
    }
    nlohmann::json json = readFile(path_);
    json[fileKey(server, user)] = password;
    return writeFile(path_, json, why);
}

std::optional<std::string> CredentialStore::lookup(const std::string& server, const std::string& user) const {
    if (kind_ == Kind::SecretService) {
        const SecretCalls& secret = *secretCalls();
        GError* error = nullptr;
        gchar* password = secret.password_lookup_sync(schema(), nullptr, &error, "server", server.c_str(), "user",
                                                      user.c_str(), nullptr);
        // An error and an absent password look the same to the caller: both end in nullopt.
        if (error) secret.error_free(error);
        if (!password) return std::nullopt;
        std::string value = password;
        secret.password_free(password);
        return value;
    }
    nlohmann::json json = readFile(path_);
    auto found = json.find(fileKey(server, user));
    // A value that is not a string is treated as no password, since `get` would throw on it.
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

void CredentialStore::clear(const std::string& server, const std::string& user) {
    if (kind_ == Kind::SecretService) {
        const SecretCalls& secret = *secretCalls();
        GError* error = nullptr;
        secret.password_clear_sync(schema(), nullptr, &error, "server", server.c_str(), "user", user.c_str(), nullptr);
        if (error) secret.error_free(error);
        return;
    }
    nlohmann::json json = readFile(path_);
    // With no such entry the file is not rewritten.
    if (json.erase(fileKey(server, user)) == 0) return;
    std::string why;
    // Removing the last entry deletes the file instead of leaving an empty object behind.
    if (json.empty()) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    } else {
        writeFile(path_, json, why);
    }
}

}  // namespace game
