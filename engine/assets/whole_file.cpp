/*
 * Reads one regular file to its end with POSIX calls and reports a failed open, check or read as a
 * kind of failure with a line for the log. The type is checked on the open descriptor, so the
 * check and the read concern the same file even if the path changes between them.
 */
#include "engine/assets/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hm {
namespace {

WholeFile failed(ReadFailure failure, std::string why) {
    WholeFile result;
    result.failure = failure;
    result.why = std::move(why);
    return result;
}

}  // namespace

WholeFile readWholeFile(const std::filesystem::path& file) {
    // Not blocking, so that a pipe named by content cannot stall the game before fstat turns it away.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR comes from a path that runs through a plain file, such as "a.txt/b", where
        // nothing can exist either.
        if (err == ENOENT || err == ENOTDIR) return failed(ReadFailure::missing, "no such file");
        if (err == EISDIR) return failed(ReadFailure::folder, "it is a folder, not a file");
        return failed(ReadFailure::unreadable, std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Linux lets a folder be opened for reading, so folders are normally recognised here and
        // not by EISDIR above.
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        if (folder) return failed(ReadFailure::folder, "it is a folder, not a file");
        return failed(ReadFailure::unreadable, "not a regular file");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    for (;;) {
        uint8_t more[4096];  // past the size fstat gave, in case the file grew meanwhile
        const bool inBuffer = done < bytes.size();
        // The buffer is filled first, then the spare block takes over. For a 10-byte file read in
        // one go, the second read goes to the spare block, returns 0 and ends the loop.
        ssize_t n = inBuffer ? ::read(fd, bytes.data() + done, bytes.size() - done) : ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close(), which may overwrite errno.
            const int err = errno;
            ::close(fd);
            return failed(ReadFailure::unreadable, std::strerror(err));
        }
        if (n == 0) break;
        if (!inBuffer) bytes.insert(bytes.end(), more, more + n);
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // Shortens the result when the file shrank after fstat, so no zero bytes trail the real
    // content.
    bytes.resize(done);
    WholeFile result;
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace hm
