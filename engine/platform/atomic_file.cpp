/*
 * Writes a file's new content under a temporary name, then renames it into place, syncing the file
 * before the rename and the folder after it. The steps report failure through errno, so clean-up
 * calls keep it intact until the message is built.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace hm::platform {
namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked, so the loop drops what was taken and goes on with
        // the rest. A signal before any byte went out (EINTR) is just retried.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // The temporary file is in the target's own folder because rename cannot cross file systems.
    std::string pattern = file.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "create a temporary file beside " + file.string());
    auto abandon = [&](const std::string& what) {
        // close and unlink can overwrite errno, which fail() still has to read.
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(name.data());
        errno = saved;
        return fail(error, what);
    };
    if (!writeAll(fd, bytes)) return abandon("write " + std::string(name.data()));
    if (::fsync(fd) != 0) return abandon("sync " + std::string(name.data()));
    // mkostemp makes the file private to the owner; give it the usual permissions.
    ::fchmod(fd, 0644);
    int closed = ::close(fd);
    // The descriptor is gone even if close failed, so abandon() must not close it again.
    fd = -1;
    if (closed != 0) return abandon("close " + std::string(name.data()));
    if (::rename(name.data(), file.c_str()) != 0) return abandon("rename onto " + file.string());

    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail(error, "open folder " + folder.string());
    int synced = ::fsync(dir);
    int saved = errno;
    ::close(dir);
    errno = saved;
    if (synced != 0) return fail(error, "sync folder " + folder.string());
    return true;
}

}  // namespace hm::platform
