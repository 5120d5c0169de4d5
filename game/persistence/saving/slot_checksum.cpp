/*
 * Folds entries into one running 64-bit hash, a byte at a time, and prints it as hex. Each step
 * depends on the hash so far, so entries must be added in the same order to match.
 */
#include "game/persistence/saving/slot_checksum.h"

#include <bit>

namespace game {

void SlotChecksum::bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

// Little-endian whatever the machine, so a slot checks the same everywhere.
void SlotChecksum::number(uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        unsigned char byte = static_cast<unsigned char>(value >> (8 * i));
        bytes(&byte, 1);
    }
}

void SlotChecksum::add(std::string_view entry, const hm::platform::PrefStore::Value& value) {
    // The length keeps "ab" then "c" apart from "a" then "bc"; the kind byte below does the same
    // for an int and a float with equal bits.
    number(entry.size(), 8);
    bytes(entry.data(), entry.size());
    if (const auto* i = std::get_if<int32_t>(&value)) {
        number(0, 1);
        number(static_cast<uint32_t>(*i), 4);
    } else if (const auto* f = std::get_if<float>(&value)) {
        number(1, 1);
        number(std::bit_cast<uint32_t>(*f), 4);
    } else {
        const auto& text = std::get<std::string>(value);
        number(2, 1);
        number(text.size(), 8);
        bytes(text.data(), text.size());
    }
}

std::string SlotChecksum::text() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // The lowest four bits go last and leading zeros stay, so 0x1f gives fourteen zeros and "1f".
    for (int i = 0; i < 16; ++i) out[static_cast<size_t>(15 - i)] = kHex[(hash_ >> (4 * i)) & 15];
    return out;
}

}  // namespace game
