#pragma once
#include <atomic>
#include <chrono>
#include <string>

#include "game/persistence/cloud/cloud_backend.h"

namespace game {

// The cloud copy on the player's own WebDAV storage (Nextcloud, ownCloud, a NAS, any WebDAV host),
// through libcurl. The copy lives in a folder "hollowmere/" under the address the player gave.
// Certificates are verified, redirects are not followed (they could lead the password elsewhere),
// and every request ends by its own time limit or the caller's deadline, whichever comes first.
class WebDavBackend : public CloudBackend {
  public:
    static constexpr const char* kFolder = "hollowmere/";
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kRequestTimeout{10000};

    WebDavBackend(std::string address, std::string user, std::string password);

    CloudResult signIn(CloudDeadline deadline) override;
    CloudResult read(const std::string& name, CloudFile& out, CloudDeadline deadline) override;
    CloudResult write(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& etag,
                      std::string& newEtag, CloudDeadline deadline) override;
    void cancel() override { cancelled_ = true; }

    const std::string& folderUrl() const { return folder_; }
    // Each request's own limit (the caller's deadline may end it sooner).
    std::chrono::milliseconds requestTimeout = kRequestTimeout;

  private:
    std::string folder_;
    std::string user_;
    std::string password_;
    std::atomic<bool> cancelled_{false};
};

// Whether the game may send a password to `address`: https anywhere, plain http only to this machine
// (127.0.0.0/8, ::1, localhost), no user or password inside the address. `why` says what is wrong.
bool cloudAddressAllowed(const std::string& address, std::string& why);

}  // namespace game
