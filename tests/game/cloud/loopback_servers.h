#pragma once
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace game::test {

// A real WebDAV server, `rclone serve webdav`, on a free loopback port, serving a fresh folder with one
// user and password. Started by the constructor (running() says whether it came up) and stopped by
// stop() or the destructor.
class RcloneServer {
  public:
    static constexpr const char* kUser = "hollow";
    static constexpr const char* kPassword = "lantern-in-the-reeds";

    // The rclone program on PATH, empty when it is not installed.
    static std::string program();

    RcloneServer();
    ~RcloneServer();
    RcloneServer(const RcloneServer&) = delete;
    RcloneServer& operator=(const RcloneServer&) = delete;

    bool running() const { return pid_ > 0; }
    void stop();
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The served folder: the cloud copy is files()/hollowmere/save-main.
    std::filesystem::path files() const { return root_ / "served"; }

  private:
    bool launch(int port);
    std::filesystem::path root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// A loopback server that accepts connections and never answers: a server that hangs.
class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int accepted() const { return accepted_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

// A port nobody listens on now.
int freeLoopbackPort();

}  // namespace game::test
