/*
 * Lets libsndfile decode from a byte vector through callbacks that share one cursor. The vector is
 * borrowed, not copied, so it must outlive the MemoryFile and stay unchanged.
 */
#include "engine/audio/memory_file.h"

#include <cstring>

namespace hm::audio {
namespace {

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryCursor*>(user)->bytes->size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryCursor*>(user);
    sf_count_t size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    sf_count_t target = base + offset;
    // The end itself is a valid position. With 100 bytes, -10 from the end gives 90; 20 further
    // would be 110, so it returns -1 and the cursor stays.
    if (target < 0 || target > size) return -1;
    m->at = target;
    return m->at;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryCursor*>(user);
    sf_count_t left = static_cast<sf_count_t>(m->bytes->size()) - m->at;
    sf_count_t n = count < left ? count : left;
    if (n <= 0) return 0;
    std::memcpy(out, m->bytes->data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memTell(void* user) {
    return static_cast<MemoryCursor*>(user)->at;
}

}  // namespace

MemoryFile::MemoryFile(const std::vector<uint8_t>& bytes) : cursor_{&bytes, 0} {
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    // libsndfile copies the callback table but keeps the cursor's address, so the object must not
    // move.
    file_ = sf_open_virtual(&io, SFM_READ, &info_, &cursor_);
    if (!file_) error_ = sf_strerror(nullptr);
}

MemoryFile::~MemoryFile() {
    if (file_) sf_close(file_);
}

}  // namespace hm::audio
