#pragma once
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hm::audio {

// Where libsndfile's reads through MemoryFile have got to.
struct MemoryCursor {
    const std::vector<uint8_t>* bytes;
    sf_count_t at = 0;
};

// libsndfile reading from bytes in memory (the resource layer's, or a streamed clip's own copy).
class MemoryFile {
  public:
    explicit MemoryFile(const std::vector<uint8_t>& bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Null with `error` set when libsndfile cannot read the bytes.
    SNDFILE* file() const { return file_; }
    const SF_INFO& info() const { return info_; }
    const std::string& error() const { return error_; }

  private:
    MemoryCursor cursor_;
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
    std::string error_;
};

}  // namespace hm::audio
