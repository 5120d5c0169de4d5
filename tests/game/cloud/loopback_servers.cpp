/*
 * Provides servers on the loopback interface for the cloud tests: a real WebDAV server run as a
 * child process, and a listener that accepts connections but sends nothing. Both get their port
 * from the kernel by binding to port 0 and reading back the number. The WebDAV server counts as
 * running only after its port has answered. The silent one runs a thread that its destructor stops
 * and joins.
 */
#include "tests/game/cloud/loopback_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

// Passed to posix_spawn so that the child inherits this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace game::test {

namespace {

// Port 0 asks the kernel to pick a free port at bind. The port and address go in network byte
// order.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A completed connect shows only that something listens there; no request is sent.
bool answersOn(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Returns a path joined to its folder because posix_spawn, unlike posix_spawnp, does not search
// PATH.
std::string RcloneServer::program() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::filesystem::path candidate = std::filesystem::path(folder) / "rclone";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// mkdtemp writes the chosen name over the X's, so the pattern has to be a modifiable string. The
// configuration file is created empty and passed to rclone, which keeps the user's own rclone
// settings out of the tests.
RcloneServer::RcloneServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-webdav-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "served");
    std::ofstream(root_ / "rclone.conf").flush();
    // Another process may take the port between our look and rclone's bind: try a few.
    for (int attempt = 0; attempt < 5 && !running(); ++attempt) launch(freeLoopbackPort());
}

// Sets pid_ and port_ only on success, so running() stays false after a failed attempt and the
// constructor can try another port.
bool RcloneServer::launch(int port) {
    std::string rclone = program();
    if (rclone.empty()) return false;
    std::string addr = "127.0.0.1:" + std::to_string(port);
    std::string served = (root_ / "served").string();
    std::string config = (root_ / "rclone.conf").string();
    std::vector<std::string> args = {rclone, "serve", "webdav", served, "--addr", addr, "--user", kUser,
                                     "--pass", kPassword, "--config", config, "--log-file", (root_ / "rclone.log").string()};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or go away before the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, rclone.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // Asked before the port is tried, since another program holding the port would answer too.
        // waitpid also reaps the child here.
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // it could not take the port
        if (answersOn(port)) {
            pid_ = pid;
            port_ = port;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

// Waits for the process to end, so its port is closed on return. Resetting pid_ makes a second
// call, such as the destructor's, do nothing; the served files remain until then.
void RcloneServer::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// The process goes first because it writes its log inside root_. The error_code form keeps
// remove_all from throwing in a destructor.
RcloneServer::~RcloneServer() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

SilentServer::SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket already listens and port_ is set. Accepted sockets are kept
    // open, since closing one would show the client an ended connection instead of a silent
    // server.
    thread_ = std::thread([this] {
        std::vector<int> clients;
        while (!stopping_) {
            pollfd wait{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to look at stopping_ even when nobody connects.
            if (::poll(&wait, 1, 20) > 0) {
                int client = ::accept(listener_, nullptr, nullptr);
                if (client >= 0) {
                    clients.push_back(client);
                    ++accepted_;
                }
            }
        }
        for (int client : clients) ::close(client);
    });
}

// The thread polls the listener until it is joined, so the socket may be closed only afterwards.
SilentServer::~SilentServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

}  // namespace game::test
