#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Where the cloud password lives: the desktop's Secret Service (through libsecret) when one answers,
// otherwise a file in the data folder that only the user can read (mode 0600). Never in the
// preference store, a save or a log line.
class CredentialStore {
  public:
    enum class Kind { SecretService, File };

    // The Secret Service when one runs on the session bus, else the file.
    static CredentialStore detect();
    static CredentialStore file(std::filesystem::path path);
    static std::filesystem::path defaultFile();

    Kind kind() const { return kind_; }
    // "Secret Service" or "file (owner only)", for the settings screen and the status.
    std::string describe() const;

    bool store(const std::string& server, const std::string& user, const std::string& password, std::string& why);
    std::optional<std::string> lookup(const std::string& server, const std::string& user) const;
    void clear(const std::string& server, const std::string& user);

  private:
    CredentialStore(Kind kind, std::filesystem::path path) : kind_(kind), path_(std::move(path)) {}
    Kind kind_;
    std::filesystem::path path_;
};

}  // namespace game
