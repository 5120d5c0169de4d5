#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// SHA-256 of the bytes, as 64 lower-case hex digits. Content packages are checked against it.
std::string sha256Hex(const uint8_t* data, size_t size);
inline std::string sha256Hex(std::string_view bytes) {
    return sha256Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace game
