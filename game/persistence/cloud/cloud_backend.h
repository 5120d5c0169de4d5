#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// How one request to the cloud storage ended.
enum class CloudStatus {
    Ok,
    Unauthorized,  // wrong user or password
    Conflict,      // the copy changed since it was read
    Unreachable,   // no answer: refused, no route, name unknown, dropped mid-way
    TimedOut,
    Refused,       // an address we will not send a password to, or a certificate that fails
    ServerError,   // any other answer we cannot use
};
const char* cloudStatusName(CloudStatus status);

struct CloudResult {
    CloudStatus status = CloudStatus::Ok;
    std::string reason;  // for the log: never holds a password
    bool ok() const { return status == CloudStatus::Ok; }
};

// A copy as read: its bytes and the version tag the server gave it. A missing file reads as no
// bytes and no tag.
struct CloudFile {
    bool exists = false;
    std::vector<uint8_t> bytes;
    std::string etag;
};

using CloudDeadline = std::chrono::steady_clock::time_point;

// The storage under the cloud copy. Calls block, run off the main thread, and end by the deadline.
class CloudBackend {
  public:
    virtual ~CloudBackend() = default;
    // Checks the account and makes the game's folder when it is missing.
    virtual CloudResult signIn(CloudDeadline deadline) = 0;
    virtual CloudResult read(const std::string& name, CloudFile& out, CloudDeadline deadline) = 0;
    // Writes only over the version `etag` names ("*": any version, for servers that give no tags; empty:
    // a file that must not exist yet); Conflict
    // when another version is there. `newEtag` is the written version's tag, empty when unknown.
    virtual CloudResult write(const std::string& name, const std::vector<uint8_t>& bytes, const std::string& etag,
                              std::string& newEtag, CloudDeadline deadline) = 0;
    // Ends a request in progress soon (the game is quitting). Any thread.
    virtual void cancel() {}
};

}  // namespace game
