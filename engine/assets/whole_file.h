#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hm {

// Why a whole-file read gave nothing.
enum class ReadFailure { missing, folder, unreadable };

struct WholeFile {
    std::optional<std::vector<uint8_t>> bytes;
    ReadFailure failure = ReadFailure::missing;
    std::string why;  // a line for the log when there are no bytes
};

// The whole of one file. Never throws: a file stream's buffer throws on a read error, which a path
// naming a folder or a failing disk gives, so every reader of outside files comes through here.
WholeFile readWholeFile(const std::filesystem::path& file);

}  // namespace hm
