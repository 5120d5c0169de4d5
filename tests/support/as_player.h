#pragma once
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace hm::test {

// Tests run as root here, and permission bits do not stop root. A test that needs a file the player
// may not write runs the player's part in a child process that drops to "nobody" (as root) or stays the
// developer's own user (otherwise); either way the bits then apply.
inline bool runningAsRoot() {
    return ::geteuid() == 0;
}
inline uid_t playerUid() {
    return runningAsRoot() ? 65534 : ::geteuid();
}
inline gid_t playerGid() {
    return runningAsRoot() ? 65534 : ::getegid();
}

// Gives a file or folder to the player (a no-op unless root) and sets its mode.
inline void handToPlayer(const std::filesystem::path& path, mode_t mode) {
    if (runningAsRoot()) {
        int result = ::chown(path.c_str(), playerUid(), playerGid());
        (void)result;
    }
    ::chmod(path.c_str(), mode);
}

// Runs `body` in a child process as the player and answers its exit code (the body's result), or -1
// when it did not exit normally. 99: the child could not become the player.
inline int runAsPlayer(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (runningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(playerGid()) != 0 || ::setuid(playerUid()) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hm::test
